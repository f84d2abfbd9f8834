// SPDX-License-Identifier: MIT
#include "core/modules/ProgramModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

namespace win {
namespace {

// The directory of the executable file itself, whatever link started it.
std::string ExecutableDirectory() {
    std::vector<char> path(4096);
    ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error, so a result that fills all 4096 bytes is treated
    // as incomplete.
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return ".";
    std::string exe(path.data(), length);
    size_t slash = exe.rfind('/');
    // The root keeps its slash: /bin/edit gives /bin, and /edit gives / instead of an empty
    // string.
    return slash == std::string::npos ? "." : exe.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

void *OpenProgramModule(const std::string &fileName, const char *entryPoint, std::string &why) {
    const std::string directory = ExecutableDirectory();
    // Set before the search, so it holds text even on success; only the returned pointer tells the
    // outcome.
    why = "no " + fileName + " beside the program or in its library directory";
    for (const std::string &path : {directory + "/" + fileName,
                                    directory + "/" TAMSA_MODULES_FROM_BINDIR "/" + fileName}) {
        // Only an absent file leads on to the second place. One that exists but fails to load ends
        // the search with its own error.
        if (access(path.c_str(), F_OK) != 0) continue;
        void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            return nullptr;
        }
        void *entry = dlsym(module, entryPoint);
        if (!entry) why = path + " is not this program's " + fileName;
        return entry;
    }
    return nullptr;
}

}  // namespace win
