// SPDX-License-Identifier: MIT
#include "core/Invariant.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win/testing/invariant.h"

namespace win {

namespace {

// Told once, at the first broken invariant or by the tests' start: a
// debug build stops unless TAMSA_STOP_ON_BROKEN_INVARIANT=0, any other
// build only when it is set to something else.
int stopAsked = -1;

bool StopOnBrokenInvariant() {
    if (stopAsked < 0) {
        const char *asked = std::getenv("TAMSA_STOP_ON_BROKEN_INVARIANT");
#ifdef NDEBUG
        stopAsked = asked && *asked && std::strcmp(asked, "0") != 0;
#else
        stopAsked = !(asked && std::strcmp(asked, "0") == 0);
#endif
    }
    return stopAsked != 0;
}

}  // namespace

bool BrokenInvariant(const char *file, int line, const char *condition) {
    std::fprintf(stderr, "%s:%d: broken invariant in the window system: %s\n", file, line,
                 condition);
    if (StopOnBrokenInvariant()) std::abort();
    return false;
}

}  // namespace win

void InvariantTestStopOnBroken(bool stop) {
    win::stopAsked = stop ? 1 : 0;
}
