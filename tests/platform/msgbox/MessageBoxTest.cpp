// SPDX-License-Identifier: MIT
// Message boxes: the answers the keys give, the owner held meanwhile, the
// placement and what the box shows.
#include <gtest/gtest.h>

#include "core/System.h"
#include "core/text/SystemFont.h"
#include "platform/dialog/DialogTestSupport.h"

namespace {

using namespace dlgtest;

// Runs message boxes with scripted input and checks their answers, their effect on the owner and
// their layout. MessageBox returns only once the box is answered, so each test hands its steps to
// headless::Script first; they run inside the box's own loop. What a step measures goes into
// locals captured by reference, since the box is gone when the checks after the call run. A step
// that opens no way out would leave the call waiting, so the scripts end with a key that answers.
// In a Key, ch takes precedence over vk and modifier.
struct Key {
    WORD vk;
    WORD modifier = 0;  // a key held meanwhile
    char ch = 0;        // typed instead
};

// The fields are tried in the order ch, modifier, plain key: {'N', 0, 'n'} types the letter n and
// ignores vk, while {'Y', VK_MENU} presses Y with Alt held.
void Press(const Key &k) {
    if (k.ch)
        headless::Type(std::string(1, k.ch));
    else if (k.modifier)
        headless::Press(k.vk, {k.modifier});
    else
        headless::Press(k.vk);
}

// Gives each key a step of its own, so the box has dealt with one key and waits again before the
// next arrives. The result is the ID of the button that ended the box.
SHORT Answer(WORD type, std::vector<Key> keys) {
    HWND frame = StartFrame();
    std::vector<std::function<void()>> steps;
    for (const Key &k : keys) steps.push_back([k] { Press(k); });
    headless::Script(steps);
    return MessageBox(frame, "Question?", "Box", type);
}

TEST(MessageBox, TheKeysGiveTheAnswers) {
    struct Case {
        WORD type;
        std::vector<Key> keys;
        SHORT expected;
    };
    const Key enter{VK_RETURN}, escape{VK_ESCAPE}, tab{VK_TAB}, right{VK_RIGHT};
    // The focus starts on the default button and the keys move it from there. With Yes, No and
    // Cancel, two Rights go from Yes over No to Cancel, and three Tabs come back round to Yes.
    // MB_DEFBUTTON2 starts on No, so Enter alone gives IDNO.
    const std::vector<Case> cases = {
        {MB_OK, {enter}, IDOK},
        {MB_OK, {escape}, IDOK},
        {MB_OKCANCEL, {escape}, IDCANCEL},
        {MB_OKCANCEL, {tab, enter}, IDCANCEL},
        {MB_YESNOCANCEL, {enter}, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {enter}, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {enter}, IDCANCEL},
        {MB_YESNOCANCEL, {escape}, IDCANCEL},
        {MB_YESNOCANCEL, {Key{'N', 0, 'n'}}, IDNO},
        {MB_YESNOCANCEL, {Key{'Y', VK_MENU}}, IDYES},
        {MB_YESNOCANCEL, {right, right, enter}, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {tab, tab, tab, enter}, IDYES},  // Tab wraps
        {MB_YESNO, {escape, Key{'Y', 0, 'y'}}, IDYES},  // no Cancel: Escape does nothing
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Answer(cases[i].type, cases[i].keys), cases[i].expected) << i;
}

TEST(MessageBox, HoldsItsOwnerWhileTheWindowsBeneathRepaint) {
    HWND frame = StartFrame();
    bool enabled = true;
    int paints = 0;
    HWND box = 0;
    // Two steps are needed: the frame is invalidated in the first, and the second runs when the
    // program waits for input again, after the repaint. paints first holds the count before and
    // then the difference, which must be exactly 1.
    headless::Script({[&] {
                          box = ActiveDialog();
                          enabled = IsWindowEnabled(frame);
                          paints = FramePaints();
                          InvalidateRect(frame, nullptr, TRUE);
                      },
                      [&] {
                          paints = FramePaints() - paints;
                          headless::Press(VK_RETURN);
                      }});
    EXPECT_EQ(MessageBox(frame, "Saved.", "Edit", MB_OK), IDOK);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(paints, 1);
    EXPECT_NE(box, frame);
    // The owner is usable again and has the focus back as soon as the call returns.
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(GetFocus(), frame);
}

TEST(MessageBox, IsCentredOverItsOwnerOrTheScreenAndShowsCaptionTextAndIcon) {
    HWND frame = StartFrame(640, 480);
    // A frame that does not fill the screen shows the difference.
    win::PixelRect area;
    win::PixelRect textArea;
    std::string caption, text;
    int lines = 0;
    headless::Script({[&] {
        HWND box = ActiveDialog();
        area = ScreenRect(box);
        caption = TextOf(box);
        HWND label = GetDlgItem(box, -1);
        text = TextOf(label);
        textArea = ClientOnScreen(label);
        // Whole text lines that fit the label's height; the long text below must come out as 2.
        lines = textArea.height() / win::SystemFont::Get().cellHeight();
        headless::SaveScreen("message-box");
        // The caption bar holds the caption's letters; the icon its yellow.
        win::PixelRect bar{area.left + 4, area.top + 4, area.right - 4,
                           area.top + win::CaptionBarHeight()};
        EXPECT_GT(CountColor(bar, 0xFFFFFF), 20);
        EXPECT_GT(CountColor(area, 0xFFE000), 100);
        EXPECT_GT(CountColor(textArea, 0x000000), 50);
        headless::Press(VK_RETURN);
    }});
    std::string longText =
        "Save current changes: a file whose name is long enough that the line must be broken "
        "somewhere";
    // Without an owner the box is centred on the screen, here 640 by 480.
    MessageBox(0, longText.c_str(), "Edit", MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(caption, "Edit");
    EXPECT_EQ(text, longText);
    EXPECT_EQ(lines, 2);
    // left + right is twice the centre, so it is compared with the full width and nothing is
    // halved. A box with an odd width cannot be centred exactly: 301 wide at 169 ends at 470, and
    // 169 + 470 is 639, hence the tolerance of 1.
    EXPECT_LE(std::abs(area.left + area.right - 640), 1);
    EXPECT_LE(std::abs(area.top + area.bottom - 480), 1);

    // Over a dialog standing off-centre.
    HWND owner = win::MakeModelessDialog(Dialog(WS_POPUP | WS_DLGFRAME, 0, 0, 120, 100, {}), frame,
                                         EndingOn({}));
    win::PixelRect o = ScreenRect(owner);
    headless::Script({[&] {
        area = ScreenRect(ActiveDialog());
        headless::Press(VK_RETURN);
    }});
    MessageBox(owner, "Over it", "Edit", MB_OK);
    EXPECT_LE(std::abs((area.left + area.right) - (o.left + o.right)), 1);
    EXPECT_LE(std::abs((area.top + area.bottom) - (o.top + o.bottom)), 1);
}

// A text too long for the screen (a message naming a path of thousands of
// characters) is wrapped as wide as the screen allows, and what still does
// not fit leaves out lines of its middle: the box, its end (the reason)
// and its button stay on the screen.
TEST(MessageBox, ATextTooLongForTheScreenKeepsItsStartAndItsEnd) {
    StartFrame(640, 480);
    // Grows by 61 characters a turn, from 6 to 4032, each part repeating one letter that differs
    // from the letter of the part before. With the 17 characters in front and the 29 behind, the
    // message has 4078.
    std::string path = "/start";
    while (path.size() < 4000) path += "/" + std::string(60, static_cast<char>('a' + path.size() % 26));
    const std::string message = "Could not save:  " + path + "/notes.txt (the disk is full)";
    // The whole message must lose lines from its middle; its first 1000 characters must be shown
    // complete.
    struct Case {
        std::string text;
        bool cut;
    } cases[] = {{message, true}, {message.substr(0, 1000), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.size());
        win::PixelRect area, button;
        std::string shown;
        headless::Script({[&] {
            HWND box = ActiveDialog();
            area = ScreenRect(box);
            HWND label = GetDlgItem(box, -1);
            // GetWindowText also writes a terminating zero, so the buffer is one longer than the
            // text and pop_back takes that last character off again.
            shown.assign(static_cast<size_t>(GetWindowTextLength(label)) + 1, '\0');
            GetWindowText(label, shown.data(), static_cast<SHORT>(shown.size()));
            shown.pop_back();
            button = ScreenRect(GetDlgItem(box, IDOK));
            headless::Press(VK_RETURN);
        }});
        EXPECT_EQ(MessageBox(0, c.text.c_str(), "Edit", MB_OK | MB_ICONEXCLAMATION), IDOK);
        EXPECT_GE(area.top, 0);
        EXPECT_LE(area.bottom, 480);
        EXPECT_GE(area.left, 0);
        EXPECT_LE(area.right, 640);
        EXPECT_LT(button.bottom, area.bottom);
        if (c.cut) {
            // rfind with position 0 can match only at the very start, so this tests for a prefix.
            EXPECT_EQ(shown.rfind("Could not save:", 0), 0u) << shown.substr(0, 100);
            EXPECT_LT(shown.find("/start/"), 20u);
            EXPECT_NE(shown.find("\n...\n"), std::string::npos);
            // 29 is the length of the expected ending, the file name with the reason.
            EXPECT_EQ(shown.substr(shown.size() - 29), "/notes.txt (the disk is full)");
        } else {
            EXPECT_EQ(shown, c.text) << "wrapped wider, nothing left out";
        }
    }
}

TEST(MessageBox, AmpersandsInTheTextAreNotMnemonics) {
    HWND frame = StartFrame();
    // If the & in A&B made B a mnemonic, typing b could act on a button. The box must still be
    // open for Escape, which gives IDCANCEL.
    headless::Script({[] { headless::Type("b"); }, [] { headless::Press(VK_ESCAPE); }});
    EXPECT_EQ(MessageBox(frame, "Save A&B.TXT?", "Edit", MB_OKCANCEL), IDCANCEL);
}

}  // namespace
