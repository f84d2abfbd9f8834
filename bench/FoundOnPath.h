// SPDX-License-Identifier: MIT
// Another program a benchmark runs beside the editor, found as a shell
// finds it.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace bench_programs {

// The path of the executable `name` in a directory of PATH (/usr/bin:/bin
// when it is not set), or "" when there is none.
inline std::string FoundOnPath(const char *name) {
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(at, end - at) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return "";
}

}  // namespace bench_programs
