#include "core/print/PrintModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace win {
namespace {

// The directory of the executable file itself, whatever link started it.
std::string ExecutableDirectory() {
    std::vector<char> path(4096);
    ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return ".";
    std::string exe(path.data(), length);
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash == 0 ? 1 : slash);
}

// The places the module may be, in order: beside the executable (the build
// tree), then the installed library directory seen from the installed
// program's directory, so that an install under any prefix finds its own.
std::vector<std::string> ModuleCandidates() {
    std::string directory = ExecutableDirectory();
    return {directory + "/" TAMSA_PRINT_MODULE_NAME,
            directory + "/" TAMSA_PRINT_MODULE_FROM_BINDIR "/" TAMSA_PRINT_MODULE_NAME};
}

// Opens the first candidate there is; the reason in why when none works.
const PrintModuleTable *Load(std::string &why) {
    why = "no " TAMSA_PRINT_MODULE_NAME " beside the program or in its library directory";
    for (const std::string &path : ModuleCandidates()) {
        if (access(path.c_str(), F_OK) != 0) continue;
        // Kept open until the process ends: drivers and their libraries'
        // state outlive any one printer context.
        void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            return nullptr;
        }
        auto entry = reinterpret_cast<PrintModuleEntry>(dlsym(module, kPrintModuleEntryPoint));
        const PrintModuleTable *table = entry ? entry() : nullptr;
        if (table && table->version == kPrintModuleVersion) return table;
        why = path + " is not this program's print module";
        return nullptr;
    }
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
