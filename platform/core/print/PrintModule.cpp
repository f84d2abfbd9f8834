#include "core/print/PrintModule.h"

#include <cstdio>
#include <string>

#include "core/modules/ProgramModule.h"

namespace win {
namespace {

// Opens the module; the reason in why when it cannot be used.
const PrintModuleTable *Load(std::string &why) {
    auto entry = reinterpret_cast<PrintModuleEntry>(
        OpenProgramModule(TAMSA_PRINT_MODULE_NAME, kPrintModuleEntryPoint, why));
    const PrintModuleTable *table = entry ? entry() : nullptr;
    if (table && table->version == kPrintModuleVersion) return table;
    if (entry) why = TAMSA_PRINT_MODULE_NAME " is not this program's print module";
    return nullptr;
}

}  // namespace

const PrintModuleTable *PrintModule() {
    static const PrintModuleTable *const table = [] {
        std::string why;
        const PrintModuleTable *loaded = Load(why);
        if (!loaded)
            std::fprintf(stderr, "tamsa-edit: printing is not available: %s\n", why.c_str());
        return loaded;
    }();
    return table;
}

}  // namespace win
