/*
 * Prints a failed check to stderr, then aborts if TAMSA_STOP_ON_BROKEN_INVARIANT is defined;
 * otherwise returns false, which CORE_CHECK passes on.
 */
#include "core/Invariant.h"

#include <cstdio>
#include <cstdlib>

namespace win {

bool BrokenInvariant(const char *file, int line, const char *condition) {
    std::fprintf(stderr, "%s:%d: broken invariant in the window system: %s\n", file, line,
                 condition);
#ifdef TAMSA_STOP_ON_BROKEN_INVARIANT
    std::abort();
#else
    return false;
#endif
}

}  // namespace win
