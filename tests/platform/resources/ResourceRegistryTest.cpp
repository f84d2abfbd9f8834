// SPDX-License-Identifier: MIT
// The registry of resources by name, the program's scripts read as far as
// a lookup needs, and icons loaded from it.
#include <gtest/gtest.h>

#include "core/draw/Canvas.h"
#include "core/resources/IconTable.h"
#include "core/resources/Resources.h"
#include "headless/Headless.h"
#include "platform/support/ApplicationScripts.h"
#include "win/win.h"

namespace {

class ResourceRegistry : public testing::Test {
protected:
    void SetUp() override { headless::Start(64, 64); }
    void TearDown() override {
        testsupport::SetApplicationScripts({});
        win::ClearResources();
    }
};

TEST_F(ResourceRegistry, LookupsIgnoreCaseAndLaterScriptsReplaceEarlierOnes) {
    std::string error;
    ASSERT_TRUE(
        win::RegisterResourceScript("Main MENU BEGIN POPUP \"A\" BEGIN END END\n"
                                    "Main DIALOG 1, 2, 3, 4 BEGIN END\n",
                                    &error))
        << error;
    const win::MenuTemplate *menu = win::FindMenuTemplate("MAIN");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->items.at(0).text, "A");
    ASSERT_NE(win::FindDialogTemplate("main"), nullptr);
    EXPECT_EQ(win::FindIconTemplate("main"), nullptr);  // each type has its own names

    ASSERT_TRUE(win::RegisterResourceScript("MAIN MENU BEGIN POPUP \"B\" BEGIN END END", &error));
    EXPECT_EQ(win::FindMenuTemplate("Main")->items.at(0).text, "B");
    EXPECT_NE(win::FindDialogTemplate("Main"), nullptr);

    // A script that fails adds nothing, not even what precedes its error.
    EXPECT_FALSE(win::RegisterResourceScript("New MENU BEGIN END\nMain MENU BEGIN POPUP", &error));
    EXPECT_EQ(error,
              "line 2: expected the popup's text in double quotes, found the end of the script");
    EXPECT_EQ(win::FindMenuTemplate("New"), nullptr);
    EXPECT_EQ(win::FindMenuTemplate("Main")->items.at(0).text, "B");
}

TEST_F(ResourceRegistry, ProgramScriptsAreReadAsFarAsNeededAndABrokenOneIsReportedOnce) {
    testsupport::SetApplicationScripts({
        "Good MENU BEGIN END",
        "\n\nBad MENU BEGIN POPUP",
        "Other ICON 1, 1 BEGIN PALETTE \"k\" = 0 \"k\" END",
    });
    win::ClearResources();
    testing::internal::CaptureStderr();
    EXPECT_NE(win::FindMenuTemplate("good"), nullptr);
    EXPECT_NE(win::FindIconTemplate("other"), nullptr);
    EXPECT_EQ(win::FindMenuTemplate("bad"), nullptr);
    std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reported,
              "tamsa-edit: resource script 2 of 3: line 3: expected the popup's text in double "
              "quotes, found the end of the script\n");

    // A test's own script comes after the program's and replaces its menu;
    // clearing brings the program's back.
    std::string error;
    ASSERT_TRUE(win::RegisterResourceScript("GOOD MENU BEGIN POPUP \"X\" BEGIN END END", &error));
    EXPECT_EQ(win::FindMenuTemplate("good")->items.size(), 1u);
    win::ClearResources();
    // A lookup reads the scripts only as far as the one that holds the name.
    testing::internal::CaptureStderr();
    EXPECT_EQ(win::FindMenuTemplate("good")->items.size(), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    EXPECT_NE(win::FindIconTemplate("other"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");  // read again, reported again
}

TEST_F(ResourceRegistry, IconsLoadOnceByNameAndTheSystemHasItsOwn) {
    std::string error;
    ASSERT_TRUE(
        win::RegisterResourceScript("Edit ICON 2, 1 BEGIN PALETTE \"r\" = 0xFF0000 \"r.\" END\n"
                                    "7 ICON 1, 1 BEGIN PALETTE \"g\" = 0x00FF00 \"g\" END\n",
                                    &error))
        << error;
    HICON edit = LoadIcon(1, "edit");
    EXPECT_NE(edit, 0);
    EXPECT_EQ(LoadIcon(1, "EDIT"), edit);
    EXPECT_EQ(LoadIcon(1, "Missing"), 0);
    EXPECT_EQ(LoadIcon(0, "Edit"), 0);  // instance 0 names the system's icons only
    HICON seven = LoadIcon(1, MAKEINTRESOURCE(7));
    EXPECT_NE(seven, 0);
    EXPECT_NE(seven, edit);
    HICON application = LoadIcon(0, IDI_APPLICATION);
    ASSERT_NE(application, 0);
    EXPECT_EQ(LoadIcon(0, IDI_APPLICATION), application);
    EXPECT_EQ(win::IconImage(application)->width, 32);

    // Drawn, the transparent pixel keeps what lies below.
    win::Framebuffer fb(4, 2, 0xFFFFFF);
    win::Canvas canvas(fb, fb.bounds(), 0, 0);
    win::DrawIconImage(canvas, 1, 1, *win::IconImage(edit));
    EXPECT_EQ(fb.pixel(1, 1), 0xFF0000u);
    EXPECT_EQ(fb.pixel(2, 1), 0xFFFFFFu);
    EXPECT_EQ(fb.pixel(1, 0), 0xFFFFFFu);
}

}  // namespace
