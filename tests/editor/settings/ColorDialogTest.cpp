// SPDX-License-Identifier: MIT
// The Colours dialog through the real message loop: the bars open on the
// editor's colours, arrow and shaft clicks step by 32 within 0 to 255 (and
// every other scroll code keeps the component a byte), a dragged thumb
// redraws the sample before it is released, OK stores the colours as
// decimal RGB values and repaints the document (its block in swapped
// colours), Cancel keeps colours, profile and the document's look, and a
// profile that cannot be written is reported while the colours apply.
#include <sys/stat.h>

#include "SettingsTestSupport.h"
#include "editor/frame/FrameTestSupport.h"
#include "frame/Commands.h"

namespace {

using editing_test::BarParts;
using editing_test::ControlBarParts;

// Drives the dialog from scripts: a test joins lists of steps, has RunEditor or RunAgain carry
// them out, and then compares the locals that the steps filled through their reference captures.
// The ids 431 to 436 stand for red, green and blue of the text and then of the background, so an
// id less 431 is its index in editor.settings.colorComponents. ClickBar aims at places measured on
// the screen; results are read from the bars, the components, the pixels and the profile. A step
// acts on whatever dialog is up when it runs, so its place in the script matters.
enum : SHORT { ID_TEXT_RED = 431, ID_BACK_BLUE = 436 };

using ColorDialogTest = FileCommandTest;

enum class Part { LeftArrow, RightArrow, LeftShaft, RightShaft };

// Measures the bar anew on each call, because an earlier click may have moved the thumb and
// changed the shaft on either side of it. A shaft click lands midway between the thumb and the
// shaft's end, at the height of the thumb's middle.
void ClickBar(SHORT id, Part part) {
    BarParts bar = ControlBarParts(GetDlgItem(ActiveBox(), id));
    int y = (bar.thumb.top + bar.thumb.bottom) / 2;
    switch (part) {
        case Part::LeftArrow:
            editing_test::ClickAt(bar.lineUp);
            return;
        case Part::RightArrow:
            editing_test::ClickAt(bar.lineDown);
            return;
        case Part::LeftShaft:
            // With the thumb against this end there is nothing to hit. A failed assertion returns
            // from ClickBar alone, so the script's later steps still run.
            ASSERT_GT(bar.thumb.left, bar.shaft.left) << "no shaft left of the thumb";
            headless::Click((bar.shaft.left + bar.thumb.left) / 2, y);
            return;
        case Part::RightShaft:
            ASSERT_LT(bar.thumb.right, bar.shaft.right) << "no shaft right of the thumb";
            headless::Click((bar.thumb.right + bar.shaft.right) / 2, y);
            return;
    }
}

// The six bars' positions, "r g b r g b".
std::string BarPositions() {
    std::string positions;
    // Relies on the six ids being consecutive. Black text on white reads "0 0 0 255 255 255".
    for (SHORT id = ID_TEXT_RED; id <= ID_BACK_BLUE; ++id) {
        if (!positions.empty()) positions += ' ';
        positions += std::to_string(GetScrollPos(GetDlgItem(ActiveBox(), id), SB_CTL));
    }
    return positions;
}

// The sample's background and the count of its pixels in the text colour,
// read from the screen inside the dialog's sample area.
struct SampleSeen {
    // RGB leaves the top byte zero, so this starting value equals no colour that a test builds
    // with it.
    COLORREF background = 0xFFFFFFFF;
    int textPixels = 0;
};
// Takes the background from a single pixel at (12, 6) of the client area, and counts exact matches
// of the text colour in a field 136 pixels wide and 16 high that starts at (68, 12). The count
// says something about the text only when the two colours differ, since otherwise the background's
// pixels are counted too.
SampleSeen SeeSample(COLORREF text) {
    SampleSeen seen;
    int x, y;
    editing_test::ClientOrigin(ActiveBox(), &x, &y);
    seen.background = ScreenColor(x + 12, y + 6);
    for (int py = 12; py < 28; ++py)
        for (int px = 68; px < 68 + 17 * 8; ++px)
            seen.textPixels += ScreenColor(x + px, y + py) == text;
    return seen;
}

// Turns a COLORREF, which has red in its low byte, into the 0xRRGGBB order of the screen's pixels:
// RGB(0, 0, 200) is 0xC80000 and becomes 0x0000C8. ScreenColor goes the other way.
uint32_t Pixel(COLORREF color) {
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

struct BarClick {
    SHORT id;
    Part part;
    SHORT expected;
};

// 6558970 is 0x6414FA: blue 100, green 20 and red 250 from the high byte down. A step up from 250
// would give 282 and stops at 255, a step down from 20 would give -12 and stops at 0, and 100 goes
// to 132 or 68.
TEST_F(ColorDialogTest, ArrowAndShaftClicksStepBy32WithinTheByte) {
    // Text and background both red 250, green 20, blue 100.
    WriteProfile("[TamsaEdit]\ndeftext=6558970\ndefback=6558970\n");
    // Between the two openings each bar is clicked twice. Red is pushed past the top and green
    // past the bottom by arrow and by shaft, while blue goes both ways, by the arrows for the text
    // and by the shaft for the background.
    const std::vector<std::vector<BarClick>> openings = {
        {{431, Part::RightArrow, 255},
         {432, Part::LeftArrow, 0},
         {433, Part::RightArrow, 132},
         {434, Part::RightShaft, 255},
         {435, Part::LeftShaft, 0},
         {436, Part::LeftShaft, 68}},
        {{431, Part::RightShaft, 255},
         {432, Part::LeftShaft, 0},
         {433, Part::LeftArrow, 68},
         {434, Part::RightArrow, 255},
         {435, Part::LeftArrow, 0},
         {436, Part::RightShaft, 132}},
    };
    std::vector<std::string> opened;
    Steps steps;
    for (const std::vector<BarClick> &clicks : openings) {
        steps = Join({steps, ChooseInstallItem(COLORS, By::Keys), {[&] {
                          opened.push_back(BarPositions());
                      }}});
        for (const BarClick &click : clicks)
            steps = Join({steps,
                          {[click] { ClickBar(click.id, click.part); },
                           [click] {
                               SCOPED_TRACE(click.id);
                               HWND bar = GetDlgItem(ActiveBox(), click.id);
                               // The bar's position and the component behind it are stored apart,
                               // so a click has to change both. Id 436 is component 5.
                               EXPECT_EQ(GetScrollPos(bar, SB_CTL), click.expected);
                               EXPECT_EQ(editor.settings.colorComponents[click.id - ID_TEXT_RED],
                                         click.expected);
                           }}});
        // The clicks are listed in the order of the ids, so their expected values are the
        // components themselves. The first opening ends with text (255, 0, 132) on (255, 0, 68),
        // two different colours, as the pixel count needs.
        const BarClick *c = clicks.data();
        COLORREF text = RGB(c[0].expected, c[1].expected, c[2].expected);
        COLORREF back = RGB(c[3].expected, c[4].expected, c[5].expected);
        // The colours are captured by copy, since the step runs after this pass of the loop has
        // ended and its locals are gone.
        steps = Join({steps, {[=] {
                          SampleSeen sample = SeeSample(text);
                          EXPECT_EQ(sample.background, back);
                          // The field holds 2176 pixels; the floor of 100 asks for visible text
                          // without depending on the exact shapes of the letters.
                          EXPECT_GT(sample.textPixels, 100);
                          headless::Press(VK_ESCAPE);
                      }}});
    }
    RunEditor(steps);
    // Both openings show the profile's values, so the Escape that ended the first one dropped its
    // clicks.
    EXPECT_EQ(opened, std::vector<std::string>(2, "250 20 100 250 20 100"));
}

struct CodeCase {
    WPARAM code;
    WORD position;  // the low word of lParam
    SHORT expected;
};

// Codes the mouse does not give (a bar's keyboard interface would), a
// position beyond the byte, and a message naming no bar of the dialog.
TEST_F(ColorDialogTest, EveryScrollCodeGivesAByteAndOtherWindowsAreIgnored) {
    // The cases start from 100. A page is the same 32 as an arrow's step, and the end of scrolling
    // ignores its position of 77. Thumb positions are cut to 255; 0xFFFF would be -1 as a signed
    // 16-bit number and give 0, so its 255 shows that the position is taken as unsigned.
    const std::vector<CodeCase> cases = {
        {SB_TOP, 0, 0},
        {SB_BOTTOM, 0, 255},
        {SB_ENDSCROLL, 77, 100},
        {SB_PAGEUP, 0, 68},
        {SB_PAGEDOWN, 0, 132},
        {SB_THUMBPOSITION, 40, 40},
        {SB_THUMBTRACK, 300, 255},
        {SB_THUMBTRACK, 0xFFFF, 255},
    };
    WriteProfile("[TamsaEdit]\ndeftext=100\n");  // text red 100
    std::vector<SHORT> got;
    LONG fromOther = -1;
    SHORT afterOther = -1;
    RunEditor(Join({ChooseInstallItem(COLORS, By::Keys), {[&] {
                        HWND dialog = ActiveBox(), bar = GetDlgItem(dialog, 431);
                        for (const CodeCase &c : cases) {
                            // Puts the component back before each message, so a case does not
                            // depend on the one before it. The bar's thumb is left where it is.
                            editor.settings.colorComponents[0] = 100;
                            // The low word carries the thumb's position and the high word the
                            // handle of the bar that sends the message.
                            SendMessage(dialog, WM_HSCROLL, c.code, MAKELONG(c.position, bar));
                            got.push_back(editor.settings.colorComponents[0]);
                        }
                        editor.settings.colorComponents[0] = 100;
                        // Names the OK button as the sender. From a bar, SB_TOP would set the
                        // component to 0, so a component still at 100 shows that the message was
                        // passed over.
                        fromOther = SendMessage(dialog, WM_HSCROLL, SB_TOP,
                                                MAKELONG(0, GetDlgItem(dialog, IDOK)));
                        afterOther = editor.settings.colorComponents[0];
                        headless::Press(VK_ESCAPE);
                    }}}));
    // Stops before the indexing below if the step did not run and left the list empty.
    ASSERT_EQ(got.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(got[i], cases[i].expected)
            << "code " << cases[i].code << " at " << cases[i].position;
    EXPECT_EQ(fromOther, 0);
    EXPECT_EQ(afterOther, 100);
}

// With no profile written the background opens white, so its red starts at 255 and green and blue
// stay there. The button goes down once and comes up after two moves; each look at the sample is
// taken in the step after the mouse action it checks.
TEST_F(ColorDialogTest, ADraggedThumbRedrawsTheSampleBeforeItIsReleased) {
    std::vector<SHORT> components;
    std::vector<COLORREF> samples;
    BarParts bar;
    auto seeDrag = [&] {
        components.push_back(editor.settings.colorComponents[3]);
        samples.push_back(SeeSample(0).background);
    };
    RunEditor(Join({ChooseInstallItem(COLORS, By::Mouse),
                    {[&] {
                         // Measured once, before the press; the later steps reuse the shaft's ends
                         // and the thumb's height, which a sideways drag leaves as they are.
                         bar = ControlBarParts(GetDlgItem(ActiveBox(), 434));  // background red
                         int x = (bar.thumb.left + bar.thumb.right) / 2;
                         int y = (bar.thumb.top + bar.thumb.bottom) / 2;
                         headless::MouseDown(x, y);
                         headless::MouseMove((bar.shaft.left + bar.shaft.right) / 2, y);
                     },
                     [&] {
                         seeDrag();
                         headless::MouseMove(bar.shaft.left,
                                             (bar.thumb.top + bar.thumb.bottom) / 2);
                     },
                     [&] {
                         seeDrag();
                         headless::SaveScreen("color-dialog-drag");
                         headless::MouseUp(bar.shaft.left, (bar.thumb.top + bar.thumb.bottom) / 2);
                     },
                     [&] {
                         seeDrag();
                         headless::Press(VK_ESCAPE);
                     }}}));
    ASSERT_EQ(components.size(), 3u);
    // The middle of the shaft stands for about half of 255. The range is wide because the exact
    // value depends on the width of the thumb and on rounding to pixels.
    EXPECT_GT(components[0], 100);
    EXPECT_LT(components[0], 160);
    EXPECT_EQ(samples[0], RGB(components[0], 255, 255)) << "the sample waited for the release";
    EXPECT_EQ(components[1], 0);
    EXPECT_EQ(samples[1], RGB(0, 255, 255));
    EXPECT_EQ(components[2], 0);
    EXPECT_EQ(samples[2], RGB(0, 255, 255));
}

struct OkCase {
    const char *name;
    std::string profile;
    std::string opened;
    std::vector<std::pair<SHORT, Part>> clicks;
    COLORREF text, back;
    std::string written;
};

TEST_F(ColorDialogTest, OkStoresTheColoursAndRepaintsTheDocumentInThem) {
    const std::pair<SHORT, Part> textRedUp{431, Part::RightArrow};
    // In the first case eight steps of 32 lead from 0 to 224 and then to 255, as 256 is past the
    // byte. In the second 15212584 is 0xE82028; red goes 40, 8, 0, green 32, 0 and blue 232, 200,
    // and 200 * 65536 is the 13107200 written. A key already in the section keeps its line, and a
    // missing one is added at the section's end.
    const std::vector<OkCase> cases = {
        {"red on white",
         "; mine\n[windows]\ndevice=Office,OFFDRV,LPT1:\n[TamsaEdit]\ndefmode=overwrite\n",
         "0 0 0 255 255 255", std::vector<std::pair<SHORT, Part>>(8, textRedUp), RGB(255, 0, 0),
         RGB(255, 255, 255),
         "; mine\n[windows]\ndevice=Office,OFFDRV,LPT1:\n[TamsaEdit]\ndefmode=overwrite\n"
         "deftext=255\ndefback=16777215\n"},
        // Background red 40, green 32, blue 232 stepped to 0, 0, 200.
        {"on blue 200",
         "[TamsaEdit]\ndefback=15212584\n",
         "0 0 0 40 32 232",
         {{434, Part::LeftArrow},
          {434, Part::LeftArrow},
          {435, Part::LeftShaft},
          {436, Part::LeftArrow}},
         RGB(0, 0, 0),
         RGB(0, 0, 200),
         "[TamsaEdit]\ndefback=13107200\ndeftext=0\n"},
    };
    for (const OkCase &c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfile(c.profile);
        std::string opened;
        bool plain = false, swapped = false, emptyRow = false;
        Steps steps = Join({{[] {
                                // Down goes to the second line and Shift+Down marks it, so the
                                // document holds one plain and one marked line when the dialog
                                // opens over it.
                                SetDocument({"plain line", "marked line"});
                                headless::Press(VK_DOWN);
                                headless::Press(VK_DOWN, {VK_SHIFT});
                            }},
                            ChooseInstallItem(COLORS, By::Keys),
                            {[&] { opened = BarPositions(); }}});
        for (const auto &[id, part] : c.clicks) steps.push_back([id, part] { ClickBar(id, part); });
        steps.push_back([] { ClickItem(IDOK); });
        steps.push_back([&] {
            // WindowShowsText takes 0xRRGGBB, so the COLORREFs are converted first.
            uint32_t fg = Pixel(c.text), bg = Pixel(c.back);
            plain = WindowShowsText(editor.frame.mainWindow, 0, 0, "plain line", fg, bg);
            swapped = WindowShowsText(editor.frame.mainWindow, 0, 16, "marked line", bg, fg);
            // Rows are 16 pixels high, so y 32 is the first row below the two lines, where nothing
            // but the erased background can show.
            emptyRow = WindowShowsText(editor.frame.mainWindow, 0, 32, "          ", fg, bg);
            headless::SaveScreen(std::string("color-ok-") +
                                 (c.back == RGB(0, 0, 200) ? "blue" : "red"));
        });
        RunAgain(steps);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(editor.frame.textColor, c.text);
        EXPECT_EQ(editor.frame.backColor, c.back);
        EXPECT_TRUE(plain) << "the document is not drawn in the new colours";
        EXPECT_TRUE(swapped) << "the block is not drawn in the new colours swapped";
        EXPECT_TRUE(emptyRow) << "the background is not erased in the new colour";
        EXPECT_EQ(ReadProfile(), c.written);
    }
}

// 32768 is green 128 alone and 12632256 is 0xC0C0C0, 192 in each component. The two clicks move
// the text's red and the background's blue, which must stay within the dialog's own components and
// not reach editor.frame.
TEST_F(ColorDialogTest, CancelKeepsColoursAndProfileAndTheDocumentsLook) {
    // Green text on silver; the bars are moved before Cancel.
    const std::string profile =
        "[TamsaEdit]\r\ndeftext=32768\r\n; a comment\r\ndefback=12632256\r\n";
    WriteProfile(profile);
    bool shown = false;
    RunEditor(Join({{[] { SetDocument({"kept colours"}); }},
                    ChooseInstallItem(COLORS, By::Keys),
                    {[] { ClickBar(431, Part::RightArrow); },
                     [] { ClickBar(436, Part::LeftShaft); }, [] { headless::Press(VK_ESCAPE); },
                     [&] {
                         shown = WindowShowsText(editor.frame.mainWindow, 0, 0, "kept colours",
                                                 0x008000, 0xC0C0C0);
                     }}}));
    EXPECT_EQ(editor.frame.textColor, RGB(0, 128, 0));
    EXPECT_EQ(editor.frame.backColor, RGB(192, 192, 192));
    // The line ends and the comment between the two keys would show a rewrite that altered
    // anything else.
    EXPECT_EQ(ReadProfile(), profile);
    EXPECT_TRUE(shown) << "the document is not shown in the colours it kept";
}

TEST_F(ColorDialogTest, AnUnwritableProfileIsReportedAndTheColoursStillApply) {
    const std::string profile = "[TamsaEdit]\ndeftext=0\n";
    WriteProfile(profile);
    const std::string path = configHome_ + "/tamsa-edit/win.ini";
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    std::string report;
    bool shown = false;
    RunEditor(Join({{[] { SetDocument({"some text"}); }},
                    ChooseInstallItem(COLORS, By::Keys),
                    {[] { ClickBar(431, Part::RightArrow); }, [] { ClickItem(IDOK); },
                     [&] {
                         // Read before AnswerBox closes the report, so the new colours must
                         // already be on the screen while it is up. One step from 0 gives red 32,
                         // which is 0x200000 as a pixel and RGB(32, 0, 0) as a COLORREF.
                         shown = WindowShowsText(editor.frame.mainWindow, 0, 0, "some text",
                                                 0x200000, 0xFFFFFF);
                         report = AnswerBox();
                     }}}));
    // Gives the write permission back, so that the read-only mode does not outlast the test.
    chmod(path.c_str(), 0644);
    EXPECT_EQ(report, "Tamsa Edit - ColorCommand() | Could not save the settings:  " + path);
    EXPECT_EQ(editor.frame.textColor, RGB(32, 0, 0));
    EXPECT_TRUE(shown) << "the new colours are not in force under the report";
    EXPECT_EQ(ReadProfile(), profile);
}

}  // namespace
