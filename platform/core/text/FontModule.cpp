#include "core/text/FontModule.h"

#include "core/modules/ProgramModule.h"

namespace win {

const FontModuleTable *FontModule(std::string *why) {
    struct Loaded {
        const FontModuleTable *table = nullptr;
        std::string why;
    };
    static const Loaded loaded = [] {
        Loaded result;
        auto entry = reinterpret_cast<FontModuleEntry>(
            OpenProgramModule(TAMSA_FONT_MODULE_NAME, kFontModuleEntryPoint, result.why));
        const FontModuleTable *table = entry ? entry() : nullptr;
        if (table && table->version == kFontModuleVersion)
            result.table = table;
        else if (entry)
            result.why = TAMSA_FONT_MODULE_NAME " is not this program's font module";
        return result;
    }();
    if (!loaded.table && why) *why = loaded.why;
    return loaded.table;
}

}  // namespace win
