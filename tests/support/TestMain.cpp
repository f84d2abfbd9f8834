// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "win/testing/invariant.h"

// Sets the invariant switch before any test runs, then returns Google Test's result.
int main(int argc, char **argv) {
    InvariantTestStopOnBroken(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
