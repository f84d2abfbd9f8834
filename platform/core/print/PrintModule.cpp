// SPDX-License-Identifier: MIT
#include "core/print/PrintModule.h"

#include <cstdio>
#include <string>

#include "core/modules/ProgramModule.h"

namespace win {

// The static is initialised once, and a failed load is kept as well: later calls return the same
// nullptr without trying again or repeating the message.
const PrintModuleTable *PrintModule() {
    static const PrintModuleTable *const table = [] {
        std::string why;
        const PrintModuleTable *loaded = OpenModuleTable<PrintModuleTable>(
            TAMSA_PRINT_MODULE_NAME, kPrintModuleEntryPoint, kPrintModuleVersion, why);
        if (!loaded)
            std::fprintf(stderr, "tamsa-edit: printing is not available: %s\n", why.c_str());
        return loaded;
    }();
    return table;
}

}  // namespace win
