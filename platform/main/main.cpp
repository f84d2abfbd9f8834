// The layer owns main: it picks the backend, then calls the application's
// WinMain with the instance, no previous instance, the command line and
// the show state.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/backend/Backend.h"
#include "headless/HeadlessBackend.h"
#include "sdl/SdlBackend.h"
#include "win/win.h"

namespace {

struct BackendEntry {
    const char *name;
    const char *description;
    std::unique_ptr<win::Backend> (*create)();
};

const BackendEntry kBackends[] = {
    {"sdl", "a desktop window through SDL2", CreateSdlBackend},
    {"headless", "an in-memory screen, no window (TAMSA_HEADLESS_SIZE=WxH)",
     win::CreateHeadlessBackend},
};

}  // namespace

int main(int argc, char **argv) {
    const char *wanted = std::getenv("TAMSA_BACKEND");
    const BackendEntry *chosen = &kBackends[0];
    if (wanted && *wanted) {
        chosen = nullptr;
        for (const BackendEntry &e : kBackends)
            if (std::strcmp(e.name, wanted) == 0) chosen = &e;
        if (!chosen) {
            std::fprintf(stderr, "tamsa-edit: unknown backend \"%s\"; the backends are:\n", wanted);
            for (const BackendEntry &e : kBackends)
                std::fprintf(stderr, "  %-9s %s\n", e.name, e.description);
            return 2;
        }
    }
    win::InstallBackend(chosen->create());
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(1, 0, commandLine.data(), SW_SHOWNORMAL);
}
