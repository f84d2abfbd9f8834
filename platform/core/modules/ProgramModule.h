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

}  // namespace win
