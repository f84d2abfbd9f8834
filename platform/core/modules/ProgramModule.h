// SPDX-License-Identifier: MIT
// The program's modules: shared objects of this build holding libraries
// that only some sessions need (printing, fontconfig), opened on first use.
//
// A module is looked for beside the executable (the build tree), then in
// the installed library directory seen from the installed program's
// directory, so that an install under any prefix finds its own.
#pragma once
#include <string>

namespace win {

// Opens the module file `fileName` and returns its entry point of that
// name; nullptr with the reason in why when there is none to open. The
// module stays open until the process ends: what it made outlives any
// one use of it.
void *OpenProgramModule(const std::string &fileName, const char *entryPoint, std::string &why);

// The table a module's entry point answers with (its first member the
// version of the build that made it); nullptr with the reason in why when
// there is no module, or one of another version (an older install).
template <typename Table>
const Table *OpenModuleTable(const std::string &fileName, const char *entryPoint, int version,
                             std::string &why) {
    using Entry = const Table *(*)();
    auto entry = reinterpret_cast<Entry>(OpenProgramModule(fileName, entryPoint, why));
    const Table *table = entry ? entry() : nullptr;
    if (table && table->version == version) return table;
    if (entry) why = fileName + " is not a module of this build";
    return nullptr;
}

}  // namespace win
