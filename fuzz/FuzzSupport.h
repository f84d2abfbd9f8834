// SPDX-License-Identifier: MIT
// What the fuzz targets share: a check that stops the run with the file,
// the line and the condition (libFuzzer then keeps the input), and a
// scratch directory for the targets that go through real files.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) fuzzsupport::Failed(__FILE__, __LINE__, #condition);         \
    } while (0)

namespace fuzzsupport {

[[noreturn]] inline void Failed(const char *file, int line, const char *condition) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

// A directory of this process's own, on a memory file system where there
// is one (a sync there costs nothing); removed at exit.
const std::string &ScratchDirectory();

// A whole file written (replacing it) or read ("" when it cannot be).
void WriteWholeFile(const std::string &path, const std::string &bytes);
std::string ReadWholeFile(const std::string &path);

}  // namespace fuzzsupport
