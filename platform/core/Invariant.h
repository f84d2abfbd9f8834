// SPDX-License-Identifier: MIT
// CORE_CHECK(condition) states something the layer's own code guarantees,
// never something a program can pass in (a program's bad handle gets the
// call's failure value instead). When it does not hold the layer has a bug:
// the check names the file, line and condition on stderr; tests and debug
// builds stop there, so the fault shows where it happens (a switch of run
// time, win/testing/invariant.h, so that the program and the tests share
// one set of objects). The program proper reports it and goes on: the check
// evaluates to the condition, and the code after it takes the call's
// failure path.
#pragma once

namespace win {

// Reports a broken invariant; stops when asked to (see above), else false.
bool BrokenInvariant(const char *file, int line, const char *condition);

}  // namespace win

#define CORE_CHECK(condition) \
    (static_cast<bool>(condition) ? true : ::win::BrokenInvariant(__FILE__, __LINE__, #condition))
