// SPDX-License-Identifier: MIT
// Test hook of the layer's own checks (CORE_CHECK): whether a broken
// invariant stops the program. The program proper only reports one and
// goes on, unless TAMSA_STOP_ON_BROKEN_INVARIANT is set (to anything but 0)
// or it is a debug build; the tests stop at once, where the fault shows.
#pragma once

void InvariantTestStopOnBroken(bool stop);
