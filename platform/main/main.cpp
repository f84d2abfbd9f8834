// SPDX-License-Identifier: MIT
// The layer owns main: it reads the arguments, picks the backend, then
// runs the application's WinMain with the command line (RunProgram).
//
// The command line the program takes is at most one file name. --help and
// --version print and end the program with status 0; an option it does not
// know, or more than one name, prints the usage on stderr and ends it with
// status 2. The name reaches WinMain as it was given (the host's bytes),
// alone: a name with spaces needs no quoting there.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/RunProgram.h"
#include "core/backend/Backend.h"
#include "core/message/SessionEnd.h"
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

const char kUsage[] = "usage: tamsa-edit [FILE]\n";
const char kHelp[] =
    "Tamsa Edit, a plain-text editor of lines of up to 255 characters.\n"
    "\n"
    "  FILE        the file to open; a file that does not exist yet is\n"
    "              created by the first Save\n"
    "  --help      show this text\n"
    "  --version   show the version\n";

enum class Arguments { Run, Done, Wrong };

// Finds the one file name, if any, among the arguments. "--" ends the
// options, so a file whose name starts with "-" can be named after it.
Arguments ReadArguments(int argc, char **argv, std::string &file) {
    bool named = false, optionsOver = false;
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (!optionsOver && argument[0] == '-' && argument[1] != '\0') {
            if (std::strcmp(argument, "--") == 0) {
                optionsOver = true;
                continue;
            }
            if (std::strcmp(argument, "--help") == 0) {
                std::fputs(kUsage, stdout);
                std::fputs(kHelp, stdout);
                return Arguments::Done;
            }
            if (std::strcmp(argument, "--version") == 0) {
                std::printf("tamsa-edit %s\n", TAMSA_VERSION);
                return Arguments::Done;
            }
            std::fprintf(stderr, "tamsa-edit: unknown option \"%s\"\n%s", argument, kUsage);
            return Arguments::Wrong;
        }
        if (named) {
            std::fprintf(stderr, "tamsa-edit: one file at a time\n%s", kUsage);
            return Arguments::Wrong;
        }
        file = argument;
        named = true;
    }
    return Arguments::Run;
}

const BackendEntry *ChooseBackend() {
    const char *wanted = std::getenv("TAMSA_BACKEND");
    if (!wanted || !*wanted) return &kBackends[0];
    for (const BackendEntry &e : kBackends)
        if (std::strcmp(e.name, wanted) == 0) return &e;
    std::fprintf(stderr, "tamsa-edit: unknown backend \"%s\"; the backends are:\n", wanted);
    for (const BackendEntry &e : kBackends)
        std::fprintf(stderr, "  %-9s %s\n", e.name, e.description);
    return nullptr;
}

}  // namespace

int main(int argc, char **argv) {
    std::string file;
    switch (ReadArguments(argc, argv, file)) {
        case Arguments::Done:
            return EXIT_SUCCESS;
        case Arguments::Wrong:
            return 2;
        case Arguments::Run:
            break;
    }
    const BackendEntry *chosen = ChooseBackend();
    if (!chosen) return 2;
    win::InstallBackend(chosen->create());
    win::CatchEndSignals();
    const int result = win::RunProgram(file.data());
    // A signal that came after the last message was taken still ends the
    // program as a signal does.
    if (const int status = win::NotedSignalStatus()) return status;
    return result;
}
