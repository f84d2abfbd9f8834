// SPDX-License-Identifier: MIT
// Modal and modeless dialogs through the headless message path: the loop,
// the owner, the keyboard of the dialog manager and the placement.
#include <gtest/gtest.h>

#include "core/System.h"
#include "core/resources/Resources.h"
#include "platform/dialog/DialogTestSupport.h"

namespace {

using namespace dlgtest;
using win::DialogTemplate;

// The two radio buttons have neighbouring ids because CheckRadioButton takes a range, from kLeft
// to kRight, and clears the others in it.
enum : SHORT { kName = 101, kGlobal = 102, kLeft = 103, kRight = 104, kHelp = 105 };

// A label and its field, a check box, a group of two radio buttons and
// three push buttons, the last disabled.
DialogTemplate Settings(DWORD style = WS_POPUP | WS_DLGFRAME) {
    // The order of the controls is the Tab order, and WS_GROUP starts a group that runs until the
    // next control with that style. Right has neither WS_GROUP nor WS_TABSTOP, so it belongs to
    // Left's group and is reached with the arrows. Help can't take the focus while disabled.
    // Positions and sizes are in dialog units, not pixels.
    return Dialog(
        style, 10, 20, 160, 90,
        {Control("static", "&Name:", -1, 4, 4, 40, 8, SS_LEFT | WS_GROUP),
         Control("edit", "", kName, 4, 14, 80, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
         Control("button", "&Global", kGlobal, 4, 30, 60, 12, BS_CHECKBOX | WS_TABSTOP | WS_GROUP),
         Control("button", "&Left", kLeft, 4, 44, 40, 12, BS_RADIOBUTTON | WS_TABSTOP | WS_GROUP),
         Control("button", "&Right", kRight, 50, 44, 40, 12, BS_RADIOBUTTON),
         Control("button", "OK", IDOK, 4, 66, 32, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
         Control("button", "Cancel", IDCANCEL, 44, 66, 40, 14, WS_TABSTOP),
         Control("button", "&Help", kHelp, 92, 66, 40, 14, WS_TABSTOP | WS_DISABLED)});
}

// Looks the control up in the dialog that is active now, so it is of use only inside script steps,
// while a dialog is running.
HWND Item(SHORT id) {
    return GetDlgItem(ActiveDialog(), id);
}
SHORT FocusId() {
    return static_cast<SHORT>(GetWindowWord(GetFocus(), GWW_ID));
}

// Ends on OK and Cancel; checks the radio buttons and the check box itself.
DLGPROCFN SettingsProc() {
    // Only IDOK ends the dialog, with 42. A Cancel command is answered with TRUE and leaves it
    // open, which lets the test of the default look press Cancel and carry on. Messages other than
    // WM_INITDIALOG and WM_COMMAND are left to the dialog's own handling.
    return Procedure([](HWND h, WORD message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) return TRUE;
        if (message != WM_COMMAND) return std::nullopt;
        if (wParam == IDOK) EndDialog(h, 42);
        // These button styles do not change their own mark when clicked, so the procedure toggles
        // the check box and moves the radio mark itself.
        if (wParam == kGlobal) CheckDlgButton(h, kGlobal, !IsDlgButtonChecked(h, kGlobal));
        if (wParam == kLeft || wParam == kRight)
            CheckRadioButton(h, kLeft, kRight, static_cast<SHORT>(wParam));
        return TRUE;
    });
}

TEST(DialogBox, RunsItsOwnLoopWithTheOwnerDisabledAndRepainted) {
    HWND frame = StartFrame();
    HWND dialog = 0;
    int paints = 0;
    std::vector<SHORT> ids;
    // Notes the focus before pressing the key, so each entry shows where the previous key led.
    // Seven presses and the note before Return make the eight ids compared below.
    auto tab = [&](std::initializer_list<WORD> modifiers = {}) {
        ids.push_back(FocusId());
        headless::Press(VK_TAB, modifiers);
    };
    SHORT result = RunScripted(Settings(), frame, SettingsProc(),
                               {[&] {
                                    dialog = ActiveDialog();
                                    EXPECT_FALSE(IsWindowEnabled(frame));
                                    // The count is taken just before the owner is invalidated, and
                                    // the next step expects it to have grown. That repaint can
                                    // only have been delivered by the dialog's loop, as the caller
                                    // is still inside the modal call.
                                    paints = FramePaints();
                                    InvalidateRect(frame, nullptr, TRUE);
                                },
                                [&] {
                                    EXPECT_GT(FramePaints(), paints);
                                    tab();
                                },
                                [&] { tab(); }, [&] { tab(); }, [&] { tab(); }, [&] { tab(); },
                                [&] { tab({VK_SHIFT}); }, [&] { tab({VK_SHIFT}); },
                                [&] {
                                    ids.push_back(FocusId());
                                    // The two Shift+Tab presses went from the name field back to
                                    // Cancel and then to OK, so Return presses OK and the result
                                    // is 42.
                                    headless::Press(VK_RETURN);
                                }});
    EXPECT_EQ(result, 42);
    // Tab wraps past the disabled button; Shift+Tab goes back.
    EXPECT_EQ(ids,
              (std::vector<SHORT>{kName, kGlobal, kLeft, IDOK, IDCANCEL, kName, IDCANCEL, IDOK}));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(frame));
    // The focus can return to the frame only once it is enabled again, so both are checked after
    // the dialog has closed.
    EXPECT_EQ(GetFocus(), frame);
}

TEST(DialogBox, EscapeSendsCancelAndAProcedureMayIgnoreIt) {
    HWND frame = StartFrame();
    // Ends on OK alone. The Cancel command that Escape sends is therefore seen but does not close
    // the dialog, and the script's second step finds it still visible.
    DLGPROCFN proc = EndingOn({IDOK});
    bool openAfterEscape = false;
    SHORT result = RunScripted(Settings(), frame, proc,
                               {[&] { headless::Press(VK_ESCAPE); },
                                [&] {
                                    openAfterEscape = IsWindowVisible(ActiveDialog());
                                    headless::Press(VK_RETURN);
                                }});
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(CommandIds(), (std::vector<WORD>{IDCANCEL, IDOK}));
    for (const Command &c : Commands())
        if (c.id == IDCANCEL) {
            // A command from the keyboard must name the button it stands for, just as a click
            // would, though the button was not touched.
            EXPECT_NE(c.control, 0);  // the Cancel button
        }
    EXPECT_EQ(result, IDOK);
}

TEST(DialogBox, ArrowsMoveWithinAGroupAndClickRadioButtons) {
    HWND frame = StartFrame();
    SHORT afterArrow = 0, afterBack = 0, inField = 0;
    RunScripted(Settings(), frame, SettingsProc(),
                {[&] { headless::Press(VK_RIGHT); },  // the edit field keeps its arrows
                 [&] {
                     // The arrow pressed in the first step must have stayed with the edit field;
                     // had the dialog used it, the focus would be elsewhere.
                     inField = FocusId();
                     // Two Tabs lead from the name field over the check box to Left. The arrow
                     // then moves to Right and clicks it, which makes the procedure check it.
                     headless::Press(VK_TAB);
                     headless::Press(VK_TAB);
                     headless::Press(VK_RIGHT);
                 },
                 [&] {
                     afterArrow = FocusId();
                     // Tab leaves the group for OK, and Shift+Tab comes back to the checked
                     // button, Right, not to the group's first.
                     headless::Press(VK_TAB);
                     headless::Press(VK_TAB, {VK_SHIFT});
                 },
                 [&] {
                     afterBack = FocusId();  // the checked button of the group
                     headless::Press(VK_RETURN);
                 }});
    EXPECT_EQ(inField, kName);
    EXPECT_EQ(afterArrow, kRight);
    EXPECT_EQ(afterBack, kRight);
    // Arriving on a radio button with Tab sends no command; only the arrow's click did, and it did
    // so once.
    EXPECT_EQ(CommandIds(), (std::vector<WORD>{kRight, IDOK}));
}

TEST(DialogBox, MnemonicsFocusLabelsTargetsAndClickButtons) {
    HWND frame = StartFrame();
    LONG selection = 0;
    std::string typed;
    int beeps = 0;
    RunScripted(Settings(), frame, SettingsProc(),
                {[&] {
                     // Gives the field three characters, so that the selection made when the focus
                     // arrives can be measured later.
                     SetDlgItemText(ActiveDialog(), kName, "abc");
                     headless::Press('G', {VK_MENU});  // Alt+G: the check box
                 },
                 [&] {
                     EXPECT_EQ(FocusId(), kGlobal);
                     // The focus is on the check box, which takes no typed characters, so the
                     // letter works as a mnemonic without Alt.
                     headless::Type("l");  // a plain letter where no characters are typed
                 },
                 [&] {
                     EXPECT_EQ(FocusId(), kLeft);
                     headless::Press('N', {VK_MENU});  // the label gives its field the focus
                 },
                 [&] {
                     EXPECT_EQ(FocusId(), kName);
                     // EM_GETSEL returns the start in the low word and the end in the high word.
                     // MAKELONG(0, 3) therefore means that the whole of "abc" was selected when
                     // the label's mnemonic moved the focus.
                     selection = SendMessage(GetFocus(), EM_GETSEL, 0, 0);
                     // End removes the selection; otherwise the next letter would replace the text
                     // instead of giving "abcg".
                     headless::Press(VK_END);
                     headless::Type("g");  // typed into the field, not a mnemonic
                 },
                 [&] {
                     typed = TextOf(Item(kName));
                     // Holds the count before the two Alt keys; the next step turns it into a
                     // difference. The disabled button adds nothing and the unknown letter one
                     // beep, so 1 is expected.
                     beeps = headless::Beeps();
                     headless::Press('H', {VK_MENU});  // disabled: nothing
                     headless::Press('Z', {VK_MENU});  // no such mnemonic: a beep
                 },
                 [&] {
                     beeps = headless::Beeps() - beeps;
                     headless::Press(VK_RETURN);
                 }});
    // The label's mnemonic only moves the focus, so Alt+N leaves no command in the list.
    EXPECT_EQ(CommandIds(), (std::vector<WORD>{kGlobal, kLeft, IDOK}));
    EXPECT_EQ(selection, MAKELONG(0, 3));
    EXPECT_EQ(typed, "abcg");
    EXPECT_EQ(beeps, 1);
}

TEST(DialogBox, TheDefaultLookFollowsTheFocusedPushButton) {
    HWND frame = StartFrame();
    std::vector<std::pair<bool, bool>> looks;  // OK, Cancel
    // Records which of the two buttons is drawn as the default at this moment, OK first.
    auto look = [&] { looks.push_back({LooksDefault(Item(IDOK)), LooksDefault(Item(IDCANCEL))}); };
    int beeps = 0;
    RunScripted(Settings(), frame, SettingsProc(),
                {[&] {
                     look();
                     // Moving the focus to another push button hands it the default look, and
                     // Return then presses that button instead of OK.
                     SetFocus(Item(IDCANCEL));
                 },
                 [&] {
                     look();
                     headless::Press(VK_RETURN);  // the focused push button's command
                 },
                 [&] { SetFocus(Item(kName)); },
                 [&] {
                     look();
                     // With the focus back in the edit field OK is the default again. Once it is
                     // disabled, Return has nothing to press and must beep without sending a
                     // command.
                     EnableWindow(Item(IDOK), FALSE);
                     beeps = headless::Beeps();
                     headless::Press(VK_RETURN);  // the default button is disabled
                 },
                 [&] {
                     beeps = headless::Beeps() - beeps;
                     // Enabled again so that the last Return can end the dialog; otherwise the
                     // modal loop would have no way out.
                     EnableWindow(Item(IDOK), TRUE);
                     headless::Press(VK_RETURN);
                 }});
    EXPECT_EQ(looks,
              (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {true, false}}));
    EXPECT_EQ(CommandIds(), (std::vector<WORD>{IDCANCEL, IDOK}));
    EXPECT_EQ(beeps, 1);
}

TEST(DialogBox, InitDialogNamesTheFirstTabStopAndMayPlaceTheFocusItself) {
    HWND frame = StartFrame();
    SHORT offered = 0, focused = 0;
    DLGPROCFN proc =
        Procedure([&](HWND h, WORD message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
            if (message == WM_INITDIALOG) {
                // For WM_INITDIALOG, wParam is the control that the dialog manager is about to
                // focus.
                offered = static_cast<SHORT>(GetWindowWord(wParam, GWW_ID));
                SetFocus(GetDlgItem(h, IDCANCEL));
                // FALSE tells the dialog manager to leave the focus where the procedure put it;
                // TRUE would move it to the control offered in wParam.
                return FALSE;
            }
            // Ends on whichever command arrives and returns its id, so the result shows which
            // button Return pressed.
            if (message == WM_COMMAND) EndDialog(h, static_cast<SHORT>(wParam));
            return std::nullopt;
        });
    SHORT result = RunScripted(Settings(), frame, proc, {[&] {
                                   focused = FocusId();
                                   headless::Press(VK_RETURN);
                               }});
    EXPECT_EQ(offered, kName);
    EXPECT_EQ(focused, IDCANCEL);
    EXPECT_EQ(result, IDCANCEL);
}

TEST(DialogBox, MissingTemplatesAndControlsGiveMinusOne) {
    HWND frame = StartFrame();
    EXPECT_EQ(DialogBox(0, "NoSuchDialog", frame, reinterpret_cast<FARPROC>(EndingOn({IDOK}))), -1);
    // The dialog window itself is fine, but its control names a class that is not registered, so
    // the failure comes while the dialog is being put together.
    DialogTemplate broken =
        Dialog(WS_POPUP | WS_DLGFRAME, 0, 0, 50, 30, {Control("nosuchclass", "", 1, 0, 0, 10, 10)});
    EXPECT_EQ(
        win::RunDialogBox(broken, frame, EndingOn({IDOK}), win::DialogPlacement::FromTemplate), -1);
    // A failed start must undo itself: the owner takes input again, and the frame is the only
    // top-level window left, so no half-made dialog stays behind.
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(win::Sys().windows.topLevels().size(), 1u);
}

TEST(DialogBox, AQuitMessageEndsTheDialogAndIsPostedAgain) {
    HWND frame = StartFrame();
    // The quit message arrives inside the dialog's loop. It ends the dialog with 0, though the
    // procedure did not call EndDialog.
    SHORT result = RunScripted(Settings(), frame, SettingsProc(), {[] { PostQuitMessage(7); }});
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(IsWindowEnabled(frame));
    MSG msg;
    // The dialog's loop has already taken WM_QUIT from the queue. It must be posted again with the
    // same exit code, 7, or the program's own loop would not learn that it should end.
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
}

TEST(DialogBox, StandsAtTheTemplatePositionFromTheOwnerAndStaysOnTheScreen) {
    HWND frame = StartFrame(640, 480);
    // The template's position, 10 and 20 dialog units, in pixels. It is measured from the owner's
    // client area and applies to the dialog's client area, not its outer frame.
    int dx = win::DialogUnitsToPixelsX(10), dy = win::DialogUnitsToPixelsY(20);
    win::PixelRect frameClient = ClientOnScreen(frame);
    DLGPROCFN proc = EndingOn({IDOK});
    // From the owner's client area.
    DialogTemplate t = Settings();
    HWND dialog = win::MakeModelessDialog(t, frame, proc);
    EXPECT_EQ(ClientOnScreen(dialog).left, frameClient.left + dx);
    EXPECT_EQ(ClientOnScreen(dialog).top, frameClient.top + dy);
    EXPECT_EQ(ClientOnScreen(dialog).width(), win::DialogUnitsToPixelsX(160));
    EXPECT_EQ(ClientOnScreen(dialog).height(), win::DialogUnitsToPixelsY(90));
    DestroyWindow(dialog);
    // Pushed back onto the screen.
    t.x = 1000;
    t.y = 1000;
    dialog = win::MakeModelessDialog(t, frame, proc);
    // Position 1000 lies far outside the 640 x 480 desktop, so the dialog is moved until its outer
    // edges meet the right and bottom of the screen.
    EXPECT_EQ(ScreenRect(dialog).right, 640);
    EXPECT_EQ(ScreenRect(dialog).bottom, 480);
    DestroyWindow(dialog);
    // Without an owner: centred.
    dialog = win::MakeModelessDialog(t, 0, proc);
    win::PixelRect r = ScreenRect(dialog);
    // The template still asks for 1000, so a centred dialog shows that the position is not used
    // without an owner. Centred means left + right = 640. An odd width can't split evenly: 251
    // pixels would run from 194 to 445, a sum of 639, hence the tolerance of 1.
    EXPECT_LE(std::abs(r.left + r.right - 640), 1);
    EXPECT_LE(std::abs(r.top + r.bottom - 480), 1);
    DestroyWindow(dialog);
}

TEST(DialogBox, FramesAndCaptionsFollowTheTemplateStyle) {
    HWND frame = StartFrame();
    DLGPROCFN proc = EndingOn({IDOK});
    HWND plain = win::MakeModelessDialog(Settings(), frame, proc);
    headless::PumpUntilIdle();
    win::PixelRect outer = ScreenRect(plain), client = ClientOnScreen(plain);
    EXPECT_EQ(client.left - outer.left, win::kDialogFrame);
    EXPECT_EQ(client.top - outer.top, win::kDialogFrame);
    DestroyWindow(plain);

    HWND captioned = win::MakeModelessDialog(Settings(WS_POPUP | WS_CAPTION), frame, proc);
    SetWindowText(captioned, "Settings");
    headless::PumpUntilIdle();
    outer = ScreenRect(captioned);
    client = ClientOnScreen(captioned);
    // The client area starts below a one-pixel border and the caption bar.
    EXPECT_EQ(client.top - outer.top, 1 + win::CaptionBarHeight());
    // Leaves out the top border and the last row above the client area, so that mostly the
    // caption's own colours are counted.
    win::PixelRect bar{client.left, outer.top + 1, client.right, client.top - 1};
    uint32_t captionColor = 0x000080, captionText = 0xFFFFFF;
    // More than half of the bar must be background. The letters take up the rest, and a low
    // minimum for them avoids depending on the exact shapes of the font.
    EXPECT_GT(CountColor(bar, captionColor), bar.width() * bar.height() / 2);
    EXPECT_GT(CountColor(bar, captionText), 20);  // the caption's letters
    headless::SaveScreen("dialog-captioned");
    DestroyWindow(captioned);
}

TEST(DialogBox, RunsADialogOfAResourceScriptByNameOrNumber) {
    HWND frame = StartFrame();
    std::string error;
    // One dialog has a name, the other a number, to cover both ways of asking for a dialog. The
    // first has no push button, yet Return must still reach its procedure as IDOK.
    const char *script =
        "GotoBox DIALOG 13, 17, 54, 30\n"
        "STYLE WS_POPUP | WS_DLGFRAME\n"
        "BEGIN\n"
        "  EDITTEXT 411, 4, 12, 28, 12, WS_BORDER | WS_TABSTOP\n"
        "  LTEXT \"Goto Line:\", -1, 5, 1, 46, 8\n"
        "END\n"
        "7 DIALOG 0, 0, 60, 30\n"
        "BEGIN\n"
        "  DEFPUSHBUTTON \"OK\", IDOK, 4, 4, 32, 14, WS_TABSTOP\n"
        "END\n";
    ASSERT_TRUE(win::RegisterResourceScript(script, &error)) << error;
    WORD read = 0;
    BOOL valid = FALSE;
    DLGPROCFN proc =
        Procedure([&](HWND h, WORD message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
            if (message == WM_INITDIALOG) {
                SetDlgItemInt(h, 411, 120, FALSE);
                return TRUE;
            }
            if (message != WM_COMMAND || (wParam != IDOK && wParam != IDCANCEL))
                return std::nullopt;
            read = GetDlgItemInt(h, 411, &valid, FALSE);
            // Cancel closes whatever the field holds, while OK closes only for a number that could
            // be read and is at most 500. With 999 the dialog beeps and stays open.
            if (wParam == IDCANCEL || (valid && read <= 500))
                EndDialog(h, wParam == IDOK ? 1 : -1);
            else
                MessageBeep(0);
            return TRUE;
        });
    // The field starts selected: typing replaces its text; a number too
    // large beeps and keeps the dialog open.
    headless::Script({[] { headless::Type("999"); }, [] { headless::Press(VK_RETURN); },
                      [] {
                          // Home and Delete remove the first digit, so 999 becomes 99, which is
                          // accepted and ends the dialog with 1.
                          headless::Press(VK_HOME);
                          headless::Press(VK_DELETE);
                          headless::Press(VK_RETURN);
                      }});
    // The script has only been queued so far and runs inside the dialog's loop, so this count is
    // from before the rejected number. The name is then given in small letters, which must still
    // find "GotoBox".
    int beeps = headless::Beeps();
    EXPECT_EQ(DialogBox(0, "gotobox", frame, reinterpret_cast<FARPROC>(proc)), 1);
    EXPECT_EQ(headless::Beeps(), beeps + 1);
    EXPECT_TRUE(valid);
    EXPECT_EQ(read, 99);
    // The second dialog needs its own script, queued beforehand, because DialogBox does not return
    // until the dialog ends.
    headless::Script({[] { headless::Press(VK_RETURN); }});
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(7), frame, reinterpret_cast<FARPROC>(EndingOn({IDOK}))),
              IDOK);
}

TEST(DialogBox, AModelessDialogTakesItsKeysInTheCallersLoop) {
    HWND frame = StartFrame();
    // With an empty list no command ends the dialog. A modeless dialog has no loop to leave, so
    // the test closes it with DestroyWindow.
    HWND dialog = win::MakeModelessDialog(Settings(), frame, EndingOn({}));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowEnabled(frame));
    headless::Press(VK_RETURN);
    MSG msg;
    int handled = 0;
    // Messages that the dialog does not take are dropped here, not dispatched; the Return key has
    // to be handled by IsDialogMessage alone.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        if (IsDialogMessage(dialog, &msg)) ++handled;
    EXPECT_GT(handled, 0);
    EXPECT_EQ(CommandIds(), (std::vector<WORD>{IDOK}));
    // The same key, but addressed to the frame. It must be refused, or a program's loop would lose
    // the keys meant for its other windows while a modeless dialog is open.
    MSG other{};
    other.hwnd = frame;
    other.message = WM_KEYDOWN;
    other.wParam = VK_RETURN;
    EXPECT_FALSE(IsDialogMessage(dialog, &other));
    DestroyWindow(dialog);
}

}  // namespace
