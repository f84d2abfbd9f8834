// SPDX-License-Identifier: MIT
// A broken invariant of the layer: the program proper reports it and goes
// on along the call's failure path; tests stop at it.
#include <gtest/gtest.h>

#include "core/Invariant.h"
#include "win/testing/invariant.h"

namespace {

bool CheckedTwoEqualsThree() {
    const int two = 2;
    return CORE_CHECK(two == 3);
}

TEST(BrokenInvariant, ReportedAndSurvivedUnlessAskedToStop) {
    InvariantTestStopOnBroken(false);
    testing::internal::CaptureStderr();
    const bool held = CheckedTwoEqualsThree();
    const std::string said = testing::internal::GetCapturedStderr();
    InvariantTestStopOnBroken(true);
    EXPECT_FALSE(held);
    EXPECT_NE(said.find("InvariantTest.cpp"), std::string::npos) << said;
    EXPECT_NE(said.find("broken invariant in the window system: two == 3"), std::string::npos)
        << said;
}

TEST(BrokenInvariantDeathTest, StopsTheTests) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CheckedTwoEqualsThree(), "broken invariant in the window system: two == 3");
}

}  // namespace
