// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "sdl/ScaleRule.h"

namespace win {
namespace {

TEST(ScaleRule, LargestFactorThatFitsNinetyPercentOfTheDisplay) {
    struct Case {
        int preferredW, preferredH, displayW, displayH, scale;
    } cases[] = {
        {640, 400, 1280, 1024, 1},  // 1280 fits only 90% of the display: no room for 2
        {640, 400, 1440, 900, 2},   // 1296 x 810: just fits
        {640, 400, 1920, 1080, 2}, {640, 400, 2560, 1440, 3},
        {640, 480, 2560, 1440, 2},                           // the height decides
        {640, 400, 3840, 2160, 4}, {640, 400, 800, 600, 1},  // too small even at 1: never below 1
        {640, 400, 0, 0, 1},       {640, 400, 100000, 100000, kMaxScale},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.displayW << "x" << c.displayH);
        EXPECT_EQ(FitScale(c.preferredW, c.preferredH, c.displayW, c.displayH), c.scale);
    }
}

TEST(ScaleRule, AskedFactorIsLoweredUntilTheWindowFitsWhole) {
    struct Case {
        int asked, displayW, displayH, scale;
    } cases[] = {
        {3, 1024, 768, 1},   // 1920 and 1280 are both wider than 1024
        {3, 1920, 1080, 2},  // 1440 rows do not fit, 960 do
        {2, 1280, 960, 2},   // exactly the display
        {4, 4000, 3000, 4},  // room enough: kept
        {3, 300, 200, 1},    // never below 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << " on " << c.displayW << "x" << c.displayH);
        EXPECT_EQ(LowerScaleToFit(c.asked, 640, 480, c.displayW, c.displayH), c.scale);
    }
}

TEST(ScaleRule, ParsesOnlyWholeFactors) {
    EXPECT_EQ(ParseScale("1"), 1);
    EXPECT_EQ(ParseScale("3"), 3);
    EXPECT_EQ(ParseScale("16"), 16);
    for (const char *bad : {"", "0", "-2", "2.5", "2x", " 2", "17", "abc", "99999999999999999999"})
        EXPECT_EQ(ParseScale(bad), std::nullopt) << bad;
    EXPECT_EQ(ParseScale(nullptr), std::nullopt);
}

TEST(ScaleRule, XftDpiReadFromTheResourcesAndMadeAWholeFactor) {
    struct Case {
        const char *resources;
        std::optional<double> dpi;
        int scale;  // of that dpi, when there is one
    } cases[] = {
        {"Xft.dpi:\t96\n", 96, 1},
        {"Xcursor.size:\t24\nXft.dpi:\t144\nXft.antialias:\t1\n", 144, 1},
        {"Xft.dpi:\t192\n", 192, 2},
        {"Xft.dpi: 191.9", 191.9, 1},  // no line end after the last
        {"Xft.dpi:\t288  \n", 288, 3},
        {"Xft.dpi:\t40\n", 40, 1},  // never below 1
        {"Xft.dpi:\t100000\n", 100000, kMaxScale},
        {"*.dpi:\t192\nXft.dpix:\t192\nXft.Dpi:\t192\n", std::nullopt, 0},
        {"Xft.dpi:\n", std::nullopt, 0},
        {"Xft.dpi:\t\nXft.hinting:\t1\n", std::nullopt, 0},
        {"Xft.dpi:\t192 dpi\n", std::nullopt, 0},
        {"Xft.dpi:\t0\n", std::nullopt, 0},
        {"Xft.dpi:\t-192\n", std::nullopt, 0},
        {"Xft.dpi:\tinf\n", std::nullopt, 0},
        {"Xft.dpi:\tnan\n", std::nullopt, 0},
        {"", std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.resources);
        EXPECT_EQ(XftDpi(c.resources), c.dpi);
        if (c.dpi) {
            EXPECT_EQ(ScaleOfDpi(*c.dpi), c.scale);
        }
    }
    EXPECT_EQ(XftDpi(nullptr), std::nullopt);
}

}  // namespace
}  // namespace win
