// SPDX-License-Identifier: MIT
// Start-up, layout, profile settings and closing, through the real program.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "FrameTestSupport.h"
#include "frame/Frame.h"
#include "win/testing/memory.h"

namespace {

using StartupTest = EditorTest;

// The body checks the window and the exit code; the leak check belongs to the fixture, which runs
// it unless a test clears checkLeaks_.
TEST_F(StartupTest, OpensTitledWindowWithOneEmptyLineAndClosesWithoutLeaks) {
    int result = RunEditor({[] {
        char title[64];
        GetWindowText(editor.frame.mainWindow, title, sizeof title);
        EXPECT_STREQ(title, "Tamsa Edit - (No-File)");
        EXPECT_EQ(headless::Title(), "Tamsa Edit - (No-File)");
        // An empty document is one empty line, not zero lines, so index 0 is valid from the start.
        EXPECT_EQ(DocumentLines(), std::vector<std::string>{""});
        EXPECT_EQ(editor.document.lineCount, 1);
        EXPECT_EQ(editor.document.currentIndex, 0);
        // The layout numbers in the tests below rest on this cell of 8 by 16 pixels.
        EXPECT_EQ(editor.frame.charWidth, 8);
        EXPECT_EQ(editor.frame.lineHeight, 16);
    }});
    EXPECT_EQ(result, 0);
}

TEST_F(StartupTest, LaysOutTextAreaScrollBarAndPositionDisplay) {
    RunEditor({[] { ResizeClientTo(640, 400); },
               [] {
                   EXPECT_EQ(editor.frame.clientWidth, 640);
                   // The bottom strip takes 17 of the 400 pixels, which leaves 383. That holds 23
                   // whole rows of 16 (368 pixels), and the part row left over is not counted.
                   // Across, 640 / 8 gives 80 columns.
                   EXPECT_EQ(editor.frame.textAreaHeight, 383);
                   EXPECT_EQ(editor.frame.visibleColumns, 80);
                   EXPECT_EQ(editor.frame.visibleRows, 23);
                   // GetWindowRect answers in screen coordinates, so the client origin is
                   // subtracted to compare positions inside the main window.
                   int cx, cy;
                   ClientOrigin(editor.frame.mainWindow, &cx, &cy);
                   RECT pos, bar;
                   GetWindowRect(editor.frame.positionWindow, &pos);
                   GetWindowRect(editor.frame.hScrollBar, &bar);
                   // The scroll bar runs from 0 to 517 and the position display takes the other
                   // 123 pixels, so together they fill the 640 of the strip with no gap or
                   // overlap.
                   EXPECT_EQ(pos.left - cx, 517);
                   EXPECT_EQ(pos.top - cy, 383);
                   EXPECT_EQ(pos.right - pos.left, 123);
                   EXPECT_EQ(pos.bottom - pos.top, 17);
                   EXPECT_EQ(bar.left - cx, 0);
                   EXPECT_EQ(bar.top - cy, 383);
                   EXPECT_EQ(bar.right - bar.left, 517);
                   EXPECT_EQ(bar.bottom - bar.top, 17);
                   EXPECT_TRUE(WindowShowsText(editor.frame.positionWindow, 0, 0, "L:    1 C:   1",
                                               0x000000, 0xFFFFFF));
               }});
}

// The column count has a floor and the row count has none. A width of 5 is less than one 8 pixel
// column, yet 1 is kept. A height of 0 less the 17 pixel strip gives -17, and -17 / 16 cut toward
// zero gives -1. Code that uses visibleRows must therefore cope with a negative value.
TEST_F(StartupTest, TinyClientAreasKeepOneColumnAndNegativeRows) {
    RunEditor({[] { ResizeClientTo(5, 0); },
               [] {
                   EXPECT_EQ(editor.frame.visibleColumns, 1);
                   EXPECT_EQ(editor.frame.textAreaHeight, -17);
                   EXPECT_EQ(editor.frame.visibleRows, -1);
               }});
}

// One profile text and the settings it must lead to. The colours are COLORREFs, with red in the
// lowest byte: 255 is red and 16711680 (0xFF0000) is blue.
struct ProfileCase {
    const char *profile;
    SHORT insertMode, autoIndent;
    COLORREF text, back;
};

TEST_F(StartupTest, ReadsModeIndentationAndColoursFromTheProfile) {
    const COLORREF black = 0x000000, white = 0xFFFFFF;
    // Section and key names match in any case, but the values do not: "Insert" and "Off" are not
    // "insert" and "off", so they select overwrite and auto indent. An empty colour keeps its
    // default, while one without digits, such as "red", counts as 0. The last case skips the
    // blanks and the plus sign, reads 65280 (0x00FF00, green) and stops at the x.
    const ProfileCase cases[] = {
        {"", 1, 0, black, white},
        {"[Other]\ndefmode=overwrite\n", 1, 0, black, white},
        {"[tamsaedit]\nDEFMODE=overwrite\ndefindent=auto\n", 0, 1, black, white},
        {"[TamsaEdit]\ndefmode=Insert\ndefindent=Off\n", 0, 1, black, white},
        {"[TamsaEdit]\ndefmode=insert\ndefindent=off\n", 1, 0, black, white},
        {"[TamsaEdit]\ndeftext=255\ndefback=16711680\n", 1, 0, 0x0000FF, 0xFF0000},
        {"[TamsaEdit]\ndeftext=red\ndefback=\n", 1, 0, 0, white},
        {"[TamsaEdit]\ndeftext= \t+65280xyz\n", 1, 0, 0x00FF00, white},
    };
    for (const ProfileCase &c : cases) {
        SCOPED_TRACE(c.profile);
        WriteProfile(c.profile);
        // The loop runs the whole editor once per case, so the headless screen is started afresh
        // before each run, after the profile is in place.
        headless::Start(640 + 17, 420);
        RunEditor({[&] {
            EXPECT_EQ(editor.frame.insertMode, c.insertMode);
            EXPECT_EQ(editor.frame.autoIndent, c.autoIndent);
            EXPECT_EQ(editor.frame.textColor, c.text);
            EXPECT_EQ(editor.frame.backColor, c.back);
            // The caret is a 2 pixel bar in insert mode and covers the full 8 pixel cell in
            // overwrite mode, so this shows that the setting reached the screen as well as the
            // variable.
            EXPECT_EQ(headless::Caret().width, c.insertMode ? 2 : 8);
            EXPECT_EQ(headless::Caret().height, 16);
        }});
    }
}

// A profile that is not a file (a FIFO, a link to a device, a directory)
// holds nothing up: the window opens on the defaults, and stderr says why
// in one line.
TEST_F(StartupTest, AProfileThatIsNotAFileGivesTheDefaultsAtOnce) {
    const std::string profile = configHome_ + "/tamsa-edit/win.ini";
    const struct {
        const char *name;
        // Has to return void, because the ASSERT macros used in these functions leave by a plain
        // return.
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(profile.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", profile.c_str()), 0); }},
        {"a directory", [&] { ASSERT_EQ(mkdir(profile.c_str(), 0755), 0); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfile("");
        // The name must be free before make runs: mkfifo, symlink and mkdir all fail with EEXIST
        // if something already has it.
        ASSERT_EQ(std::system(("rm -rf '" + profile + "'").c_str()), 0);
        c.make();
        // Set inside the step, since the checks there would be skipped without a word if the
        // window did not open.
        bool opened = false;
        // Capture begins before the start and ends after the editor has closed, so a message
        // repeated at any point in between would break the count of one line below.
        testing::internal::CaptureStderr();
        headless::Start(640 + 17, 420);
        RunEditor({[&] {
            opened = true;
            EXPECT_EQ(editor.frame.insertMode, 1);
            EXPECT_EQ(editor.frame.autoIndent, 0);
            EXPECT_EQ(editor.frame.textColor, 0x000000u);
        }});
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(opened);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("the profile " + profile + " is not read"), std::string::npos) << said;
        // Clears the path for the WriteProfile of the next case, which would otherwise meet a
        // FIFO, a link or a directory there. For the link, rm removes the link itself and not the
        // device.
        ASSERT_EQ(std::system(("rm -rf '" + profile + "'").c_str()), 0);
    }
}

// What writes of the profile cut off by a kill left beside it (a staging
// file named with its process) goes at the next start; a running
// process's stays.
TEST_F(StartupTest, AStartRemovesWhatKilledProfileWritesLeft) {
    // Gets a process id that no longer belongs to a process. The child leaves by _exit, so it runs
    // none of the exit handlers it shares with the test. The waitpid matters too: until it is
    // reaped, a dead child still holds its id and would look alive.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    WriteProfile("[TamsaEdit]\n");
    const std::string dir = configHome_ + "/tamsa-edit/";
    const std::string dead = ".win.ini.tamsa-save-" + std::to_string(gone) + "-abcdef";
    // The test's own process stands for the running writer, as it is certain to exist during the
    // start.
    const std::string alive = ".win.ini.tamsa-save-" + std::to_string(getpid()) + "-abcdef";
    for (const std::string &name : {dead, alive}) std::ofstream(dir + name) << "[TamsaEdit]\n";
    // No step is needed, because the clean-up belongs to the start itself.
    RunEditor({[] {}});
    EXPECT_NE(access((dir + dead).c_str(), F_OK), 0) << "the dead writer's file stays";
    EXPECT_EQ(access((dir + alive).c_str(), F_OK), 0) << "a running writer's file went";
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is not a
// digit, so "+12ab" gives 12. In "- 5" the blank after the sign ends the number before any digit,
// which gives 0. 4294967296 is 2 to the power 32 and wraps to 0.
TEST_F(StartupTest, ProfileNumbersAreSignedDecimalsThatWrapIn32Bits) {
    EXPECT_EQ(ParseProfileNumber("255"), 255);
    EXPECT_EQ(ParseProfileNumber("  -1"), -1);
    EXPECT_EQ(ParseProfileNumber("\t+12ab"), 12);
    EXPECT_EQ(ParseProfileNumber("abc"), 0);
    EXPECT_EQ(ParseProfileNumber("- 5"), 0);
    EXPECT_EQ(ParseProfileNumber("4294967296"), 0);
}

TEST_F(StartupTest, PaintsTheTextInTheProfileColours) {
    WriteProfile("[TamsaEdit]\ndeftext=255\ndefback=16711680\n");
    RunEditor({[] {
                   SetDocument({"Red on blue", "second"});
                   InvalidateRect(editor.frame.mainWindow, nullptr, TRUE);
               },
               [] {
                   int cx, cy;
                   ClientOrigin(editor.frame.mainWindow, &cx, &cy);
                   // The screen helpers take colours as 0xRRGGBB, the reverse of the COLORREFs in
                   // the profile: deftext=255 is expected here as 0xFF0000, which is red in this
                   // order.
                   EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 0, 0, "Red on blue",
                                               0xFF0000, 0x0000FF));
                   EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 0, 16, "second", 0xFF0000,
                                               0x0000FF));
                   // Beyond the text the background brush fills the area.
                   EXPECT_EQ(headless::Pixel(cx + 300, cy + 100), 0x0000FFu);
                   headless::SaveScreen("frame-profile-colours");
               }});
}

// The first allocation fails, so WinMain must return before any window or message loop. It is
// called directly with an empty script, as there is no editor for steps to run in. The fixture's
// leak check is switched off and the count of live blocks at the end takes its place.
TEST_F(StartupTest, AStartWithoutMemoryEndsAtOnceWithoutAWindow) {
    MemoryTestFailAllocation(1);
    checkLeaks_ = false;
    headless::Script({});
    EXPECT_EQ(WinMain(1, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL), 0);
    EXPECT_EQ(MemoryTestLiveBlocks(), 0u);
}

// A line for the [TamsaEdit] section and whether a refusal must then sound, flash or do both.
struct BellCase {
    const char *profile;
    bool sound, flash;
};

// Printed by its profile line: the test list then names each case the same
// way in every build, not by the bytes of its pointer.
void PrintTo(const BellCase &c, std::ostream *out) { *out << '"' << c.profile << '"'; }

class BellProfileTest : public EditorTest, public testing::WithParamInterface<BellCase> {};

// The profile's "bell" key chooses what a refusal does (here Next with no
// search before it): the desktop's bell, the main window's flash for a
// tenth of a second, both (the default, and for a value it does not know)
// or neither.
TEST_P(BellProfileTest, TheBellKeyChoosesSoundAndFlash) {
    const BellCase c = GetParam();
    WriteProfile(std::string("[TamsaEdit]\n") + c.profile + "\n");
    RunEditor({[] { headless::Press(VK_F5, {VK_CONTROL}); },
               [c] {
                   // One beep is expected here even for bell=none: this counter shows that the
                   // refusal took place, while the backend's counter shows whether a sound went
                   // out to the desktop.
                   EXPECT_EQ(headless::Beeps(), 1);
                   EXPECT_EQ(headless::Backend().beeps(), c.sound ? 1 : 0);
                   // The point lies on the white background of an empty document, which the flash
                   // turns black.
                   EXPECT_EQ(ClientPixel(editor.frame.mainWindow, 300, 100),
                             c.flash ? 0x000000u : 0xFFFFFFu);
                   // Moves the test clock on by the 100 milliseconds of the flash, so the next
                   // step can expect white again without a real wait.
                   headless::AdvanceClock(100);
               },
               [] { EXPECT_EQ(ClientPixel(editor.frame.mainWindow, 300, 100), 0xFFFFFFu); }});
}

// Unlike defmode, the bell value matches in any case, as "Flash" shows. "loud" is the unknown
// value that falls back to both.
INSTANTIATE_TEST_SUITE_P(Values, BellProfileTest,
                         testing::Values(BellCase{"", true, true}, BellCase{"bell=both", true, true},
                                         BellCase{"bell=sound", true, false},
                                         BellCase{"bell=Flash", false, true},
                                         BellCase{"bell=none", false, false},
                                         BellCase{"bell=loud", true, true}),
                         // Named by the key's value: the parameter's bytes would make
                         // names that change from run to run.
                         [](const testing::TestParamInfo<BellCase> &info) {
                             const std::string profile = info.param.profile;
                             // Drops the five characters of "bell=", so "bell=Flash" becomes
                             // "Flash". Test names may hold neither an equals sign nor be empty,
                             // hence "NoKey" for the first case. A new case needs a value not used
                             // yet, since names must be unique.
                             return profile.empty() ? std::string("NoKey") : profile.substr(5);
                         });

}  // namespace
