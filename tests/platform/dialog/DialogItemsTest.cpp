// SPDX-License-Identifier: MIT
// The dialog-item calls: texts, numbers, checks and messages by id.
#include <gtest/gtest.h>

#include "platform/dialog/DialogTestSupport.h"

namespace {

using namespace dlgtest;

// Exercises the calls that address a dialog's controls by id, by changing a control through one
// call and reading it back through another. Each test calls MakeItems, which restarts the headless
// system and hosts a new dialog, so no text or check mark carries over between tests. The ids 12
// to 14 are consecutive because the radio-button call takes a first and a last id.
HWND MakeItems() {
    StartFrame();
    return Host({Control("edit", "", 10, 4, 4, 80, 12, WS_BORDER | ES_AUTOHSCROLL),
                 Control("static", "Label", 11, 4, 20, 40, 8, SS_LEFT),
                 Control("button", "A", 12, 4, 30, 40, 12, BS_RADIOBUTTON),
                 Control("button", "B", 13, 4, 44, 40, 12, BS_RADIOBUTTON),
                 Control("button", "C", 14, 4, 58, 40, 12, BS_RADIOBUTTON),
                 Control("button", "Box", 15, 50, 30, 40, 12, BS_CHECKBOX)});
}

TEST(DialogItems, TextsGoInAndComeOutCut) {
    HWND dialog = MakeItems();
    SetDlgItemText(dialog, 11, "Hello");
    char out[8];
    // The limit of 4 counts the terminating null, so three characters of "Hello" fit and the
    // result is 3.
    EXPECT_EQ(GetDlgItemText(dialog, 11, out, 4), 3);
    EXPECT_STREQ(out, "Hel");
    // The buffer still holds "Hel" here, so the empty string below shows that a missing control
    // clears the output.
    EXPECT_EQ(GetDlgItemText(dialog, 99, out, sizeof out), 0);  // no such control
    EXPECT_STREQ(out, "");
    EXPECT_EQ(GetDlgItem(dialog, 99), 0);
    EXPECT_EQ(GetWindowWord(GetDlgItem(dialog, 12), GWW_ID), 12);
    EXPECT_EQ(SendDlgItemMessage(dialog, 10, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST(DialogItems, NumbersAreReadOnlyWhenTheWholeTextIsOne) {
    HWND dialog = MakeItems();
    struct Case {
        const char *text;
        BOOL isSigned;
        BOOL valid;
        WORD value;
    };
    // Unsigned values run from 0 to 65535 and signed ones from -32768 to 32767. Leading blanks are
    // accepted, a trailing blank or letter is not, and every rejected text yields 0. A negative
    // result comes back as its 16-bit pattern: -5 is 65536 - 5 = 65531, or 0xFFFB.
    for (Case c : {Case{"120", FALSE, TRUE, 120}, Case{"  42", FALSE, TRUE, 42},
                   Case{"65535", FALSE, TRUE, 65535}, Case{"65536", FALSE, FALSE, 0},
                   Case{"-5", FALSE, FALSE, 0}, Case{"-5", TRUE, TRUE, 0xFFFB},
                   Case{"32767", TRUE, TRUE, 32767}, Case{"32768", TRUE, FALSE, 0},
                   Case{"-32768", TRUE, TRUE, 0x8000}, Case{"-32769", TRUE, FALSE, 0},
                   Case{"12a", FALSE, FALSE, 0}, Case{"12 ", FALSE, FALSE, 0},
                   Case{"", FALSE, FALSE, 0}, Case{"-", TRUE, FALSE, 0},
                   Case{"word", TRUE, FALSE, 0}, Case{"99999999999", FALSE, FALSE, 0}}) {
        SetDlgItemText(dialog, 10, c.text);
        // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the check.
        BOOL valid = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 10, &valid, c.isSigned), c.value) << c.text;
        EXPECT_EQ(valid, c.valid) << c.text;
    }
    // The same word is written twice; only the signed flag decides between "-5" and "65531".
    SetDlgItemInt(dialog, 10, 0xFFFB, TRUE);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 10)), "-5");
    SetDlgItemInt(dialog, 10, 0xFFFB, FALSE);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 10)), "65531");
}

TEST(DialogItems, ButtonsAreCheckedByIdAndRadioButtonsByRange) {
    HWND dialog = MakeItems();
    CheckDlgButton(dialog, 15, 1);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 15), 1u);
    CheckRadioButton(dialog, 12, 14, 13);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 12), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 13), 1u);
    CheckRadioButton(dialog, 12, 14, 14);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 13), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 14), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 15), 1u);  // outside the range
}

}  // namespace
