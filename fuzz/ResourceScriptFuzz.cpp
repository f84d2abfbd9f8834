// SPDX-License-Identifier: MIT
// The resource-script parser on any text: it never crashes, and a script
// it refuses gets an error naming a line of the script ("line N: ...")
// and leaves no resource behind.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "core/resources/ResourceScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string script(reinterpret_cast<const char *>(data), size);
    win::ResourceSet set;
    std::string error;
    if (win::ParseResourceScript(script, &set, &error)) {
        FUZZ_CHECK(error.empty());
        return 0;
    }
    FUZZ_CHECK(set.menus.empty() && set.accelerators.empty() && set.dialogs.empty() &&
               set.icons.empty());
    FUZZ_CHECK(error.rfind("line ", 0) == 0);
    char *end = nullptr;
    long line = std::strtol(error.c_str() + 5, &end, 10);
    FUZZ_CHECK(end && end[0] == ':' && end[1] == ' ' && end[2] != '\0');
    long lines = 1;
    for (char c : script) lines += c == '\n';
    FUZZ_CHECK(line >= 1 && line <= lines);
    return 0;
}
