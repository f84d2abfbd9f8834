// SPDX-License-Identifier: MIT
#include "core/text/FontModule.h"

#include "core/modules/ProgramModule.h"

namespace win {

// Opens the font module at most once per process: the static's initialiser runs on the first call
// and keeps the table or the failure reason, so later calls repeat that outcome without retrying.
const FontModuleTable *FontModule(std::string *why) {
    struct Loaded {
        const FontModuleTable *table = nullptr;
        std::string why;
    };
    static const Loaded loaded = [] {
        Loaded result;
        result.table = OpenModuleTable<FontModuleTable>(TAMSA_FONT_MODULE_NAME, kFontModuleEntryPoint,
                                                        kFontModuleVersion, result.why);
        return result;
    }();
    if (!loaded.table && why) *why = loaded.why;
    return loaded.table;
}

}  // namespace win
