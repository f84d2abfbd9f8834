// SPDX-License-Identifier: MIT
// The menu bar, the states InitMenuPopup gives its items, the accelerators
// gated by those states, the About box and the commands of the frame,
// through the real program and its message loop.
#include <cstring>
#include <string>

#include "FrameTestSupport.h"
#include "core/System.h"
#include "core/menu/MenuTable.h"
#include "editor/blocks/BlockTestSupport.h"
#include "editor/editing/EditingTestSupport.h"
#include "frame/Commands.h"
#include "frame/Frame.h"

namespace {

using CommandTest = EditorTest;
using editing_test::LineAt;
using editing_test::LoadLines;

// Every WM_COMMAND the main window receives, recorded before WNDPROC runs;
// while swallowCommands is set, only recorded.
std::vector<WORD> commands;
// Set afresh by each RecordCommands call, so a test that records picks its own mode and does not
// inherit the one an earlier test left here.
bool swallowCommands = false;
// Lives at file scope because the main window keeps a pointer to it after RecordCommands has
// returned.
win::WindowClass recordingClass;

// Stands in front of WNDPROC for the main window. A command is noted before it is carried out, so
// when a handler sends further commands, the outer one comes first in the list: F9 records
// Duplicate, then the Copy and Paste it sends.
LONG RecordingProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        commands.push_back(wParam);
        // Returning here keeps WNDPROC from seeing the command, so choosing Open or Exit in a test
        // neither brings up a dialog nor ends the program.
        if (swallowCommands) return 0;
    }
    return WNDPROC(h, message, wParam, lParam);
}

// Must be called from a step of RunEditor, since it needs the main window to exist. It also
// empties the list, so what was recorded in an earlier test or run is not counted.
void RecordCommands(bool swallow = false) {
    swallowCommands = swallow;
    commands.clear();
    win::Window &w = win::Sys().windows.get(editor.frame.mainWindow);
    // The whole class is copied and only the procedure exchanged, so the window keeps its other
    // class properties and the class it was created with stays unaltered.
    recordingClass = *w.windowClass;
    recordingClass.proc = RecordingProc;
    w.windowClass = &recordingClass;
}

// Writes a menu as one line to compare with: a separator becomes "-", an item its text, any tab
// and key name included, then " =" and its command number, with " | " between entries. The handle
// must be that of an existing menu, as the result of find is used unchecked.
std::string ItemsOf(HMENU menu) {
    std::string out;
    for (const win::MenuItem &item : win::Sys().menus.menus.find(menu)->items) {
        if (!out.empty()) out += " | ";
        out += item.separator() ? std::string("-") : item.text + " =" + std::to_string(item.id);
    }
    return out;
}

TEST_F(CommandTest, MenuBarHoldsTheFivePopupsAndTheirItemsInOrder) {
    // Adjacent literals join into one string, so the array holds five strings, one for each popup,
    // at the popup's position in the bar.
    const char *expected[] = {
        "&New =1 | &Open...\tShft+F3 =2 | &Save\tF3 =3 | Save &As...\tCtrl+F3 =4 | &Print... =7 | "
        "- | "
        "Block &Load...\tShft+F2 =5 | Block Sa&ve...\tCtrl+F2 =6 | - | E&xit =8 | A&bout Edit... "
        "=9",
        "&Undo\tAlt+BkSpc =20 | &Redo\tCtrl+Y =28 | - | Cu&t\tDel =21 | &Copy\tCtrl+Ins =22 | "
        "&Paste\tShft+Ins =23 | - "
        "| "
        "&Duplicate\tF9 =25 | &Move\tF10 =24 | - | De&select\tShft+Del =26",
        "&Find...\tF5 =40 | &Change...\tShft+F5 =42 | &Next\tCtrl+F5 =41",
        "&Goto Line...\tF8 =60 | &Overwrite\tIns =63 | &AutoIndent\tShft+F8 =64",
        "&Edit Settings... =70 | &Colors... =71",
    };
    RunEditor({[&] {
        HMENU bar = GetMenu(editor.frame.mainWindow);
        ASSERT_NE(bar, 0);
        const auto &titles = win::Sys().menus.menus.find(bar)->items;
        // Stops the step before the loop below could index titles that are not there.
        ASSERT_EQ(titles.size(), 5u);
        const char *names[] = {"&File", "&Edit", "&Search", "&Cursor", "&Install"};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(titles[i].text, names[i]);
            EXPECT_EQ(ItemsOf(GetSubMenu(bar, static_cast<SHORT>(i))), expected[i]);
        }
    }});
}

// Takes the popup by its position in the menu bar, counted from 0, and the item by its command
// number. Position 3 is Cursor, for example.
bool Checked(int popup, WORD item) {
    HMENU menu = GetSubMenu(GetMenu(editor.frame.mainWindow), static_cast<SHORT>(popup));
    return (GetMenuState(menu, item, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Puts the text on the clipboard as a program would: a movable block with room for the terminating
// zero, filled while locked and unlocked before it is handed over. After SetClipboardData the
// block belongs to the clipboard, so it must not be freed here.
void PutTextOnClipboard(const char *text) {
    HANDLE block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::strcpy(static_cast<char *>(GlobalLock(block)), text);
    GlobalUnlock(block);
    OpenClipboard(editor.frame.mainWindow);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// The popups are opened with real keys, so the states come from the message a menu sends as it
// opens. Keys pressed at the end of one step have their effect checked in the next, which is why
// each popup is opened in one step and looked at in the following one.
TEST_F(CommandTest, OpeningPopupsSetsTheItemsFromTheEditorsState) {
    RunEditor(
        {[] {
             LoadLines({"one", "two", "three"});
             headless::Press('E', {VK_MENU});  // the Edit popup, no block, empty clipboard
         },
         [] {
             for (WORD item :
                  {CMD_CUT, CMD_COPY, CMD_MOVE, CMD_DUPLICATE, CMD_DESELECT, CMD_PASTE, CMD_UNDO})
                 EXPECT_TRUE(Grayed(1, item)) << item;
             // The first Escape closes the popup, the second leaves the menu bar. Without both,
             // the next keys would go to the menu and not to the text.
             headless::Press(VK_ESCAPE);
             headless::Press(VK_ESCAPE);
             headless::Press('F', {VK_MENU});
         },
         [] {
             // Saving a block needs a marked one; loading one does not, so only the first of the
             // two items is gray.
             EXPECT_TRUE(Grayed(0, CMD_BLOCK_SAVE));
             EXPECT_FALSE(Grayed(0, CMD_BLOCK_LOAD));
             headless::Press(VK_ESCAPE);
             headless::Press(VK_ESCAPE);
             headless::Press(VK_DOWN, {VK_SHIFT});  // marks line 0
             PutTextOnClipboard("pasted\r\n");
         },
         [] {
             // If no line were marked, the enabled items expected below would fail for a reason
             // that has nothing to do with the menu.
             ASSERT_EQ(editor.block.blockMarked, 1);
             headless::Press('E', {VK_MENU});
         },
         [] {
             for (WORD item : {CMD_CUT, CMD_COPY, CMD_MOVE, CMD_DUPLICATE, CMD_DESELECT, CMD_PASTE})
                 EXPECT_FALSE(Grayed(1, item)) << item;
             // Marking a line and filling the clipboard do not change the document, so there is
             // still nothing to undo.
             EXPECT_TRUE(Grayed(1, CMD_UNDO));
             headless::Press(VK_RIGHT);  // on to Search, then Cursor
             headless::Press(VK_RIGHT);
         },
         [] {
             EXPECT_FALSE(Checked(3, CMD_OVERWRITE));
             EXPECT_FALSE(Checked(3, CMD_AUTO_INDENT));
             headless::Press(VK_ESCAPE);
             headless::Press(VK_ESCAPE);
             headless::Press(VK_INSERT);
             headless::Press(VK_F8, {VK_SHIFT});  // AutoIndent on
         },
         [] {
             // The Overwrite item shows the reverse of insertMode: 0 here means the item must be
             // checked, while AutoIndent is checked when its flag is 1.
             EXPECT_EQ(editor.frame.insertMode, 0);
             EXPECT_EQ(editor.frame.autoIndent, 1);
             headless::Press('C', {VK_MENU});
         },
         [] {
             EXPECT_TRUE(Checked(3, CMD_OVERWRITE));
             EXPECT_TRUE(Checked(3, CMD_AUTO_INDENT));
             headless::Press(VK_ESCAPE);
             headless::Press(VK_ESCAPE);
             // The clipboard's text would outlive the program.
             OpenClipboard(editor.frame.mainWindow);
             EmptyClipboard();
             CloseClipboard();
         }});
}

TEST_F(CommandTest, InitMenuPopupLeavesSearchInstallAndTheSystemMenuAlone) {
    RunEditor({[] {
        HMENU bar = GetMenu(editor.frame.mainWindow);
        HMENU search = GetSubMenu(bar, 2), install = GetSubMenu(bar, 4), edit = GetSubMenu(bar, 1);
        // Find is grayed and Colors checked by hand, states that stay only if InitMenuPopup leaves
        // these two popups alone. Had it set their items, the marks would be gone.
        EnableMenuItem(search, CMD_FIND, MF_GRAYED);
        CheckMenuItem(install, CMD_COLORS, MF_CHECKED);
        InitMenuPopup(search, 2, 0);
        InitMenuPopup(install, 4, 0);
        EXPECT_TRUE(Grayed(2, CMD_FIND));
        EXPECT_TRUE(Checked(4, CMD_COLORS));
        // With the system-menu flag nothing changes, whatever the position.
        EnableMenuItem(edit, CMD_UNDO, MF_ENABLED);
        // Position 1 is the Edit popup, where Undo would be grayed because nothing has been
        // changed. The last argument, 1, says this is the system menu, so the item enabled by hand
        // has to stay enabled.
        InitMenuPopup(edit, 1, 1);
        EXPECT_FALSE(Grayed(1, CMD_UNDO));
    }});
}

TEST_F(CommandTest, AcceleratorsActOnlyWhileTheirItemsAreEnabled) {
    RunEditor({[] {
                   // Commands are recorded and also carried out here, because the later steps look
                   // at what they did to the text and the block.
                   RecordCommands();
                   LoadLines({"abc", "def"});
                   headless::Press(VK_BACK, {VK_CONTROL});  // nothing to undo: nothing
                   headless::Press(VK_DELETE);              // no block: deletes the character
                   headless::Press(VK_DELETE, {VK_SHIFT});  // no block: nothing
                   headless::Press(VK_INSERT, {VK_CONTROL});
                   headless::Press(VK_F9);
                   headless::Press(VK_F10);
                   headless::Press(VK_F2, {VK_CONTROL});
               },
               [] {
                   // Delete removed the 'a'; Ctrl+Backspace went on as a key press,
                   // whose character, 127, is no text.
                   EXPECT_EQ(LineAt(0), "bc");
                   // The message after << is evaluated only when the check fails, that is when the
                   // list has an entry, so commands[0] is not read from an empty list.
                   EXPECT_TRUE(commands.empty())
                       << commands.size() << " commands, first " << commands[0];
                   EXPECT_EQ(editor.block.blockMarked, 0);
                   headless::Press(VK_DOWN, {VK_SHIFT});
                   headless::Press(VK_DELETE, {VK_SHIFT});  // deselects
               },
               [] {
                   EXPECT_EQ(editor.block.blockMarked, 0);
                   // One entry for two keys: marking with Shift+Down goes through no command, only
                   // Shift+Delete does.
                   ASSERT_EQ(commands, std::vector<WORD>{CMD_DESELECT});
                   commands.clear();
                   headless::Press(VK_UP, {VK_SHIFT});
                   headless::Press(VK_INSERT, {VK_CONTROL});
                   headless::Press(VK_F9);
                   headless::Press(VK_F10);
                   headless::Press(VK_DELETE);
               },
               [] {
                   // Four keys give eight commands, since some handlers send others: Ctrl+Insert
                   // gives Copy; F9 gives Duplicate, Copy, Paste; F10 gives Move, Cut, Paste;
                   // Delete gives Cut.
                   std::vector<WORD> expected{CMD_COPY, CMD_DUPLICATE, CMD_COPY,  CMD_PASTE,
                                              CMD_MOVE, CMD_CUT,       CMD_PASTE, CMD_CUT};
                   EXPECT_EQ(commands, expected);
                   EXPECT_EQ(LineAt(1), "def");  // Delete with a block is Cut, not a deletion
                   commands.clear();
                   headless::Press(VK_BACK, {VK_CONTROL});  // now there is a change to undo
               },
               [] { EXPECT_EQ(commands, std::vector<WORD>{CMD_UNDO}); }});
}

// One key with the state it is pressed in and the command it must choose. The block and the
// clipboard text are set up separately, so that each condition can be tested without the other.
struct ShortcutCase {
    const char *name;
    WORD key;
    // Held down in this order while the key is pressed and released in the reverse order.
    std::vector<WORD> modifiers;
    bool block, clipboardText;
    WORD command;  // 0: none
};

// The Ctrl keys of today's desktops choose the commands under the same
// gating as the old keys; a Ctrl key (or Escape) that makes no command
// types nothing and does not beep. The commands are only recorded here.
TEST_F(CommandTest, CtrlShortcutsChooseTheirCommandsAsTheirItemsAllow) {
    const std::vector<WORD> ctrl{VK_CONTROL}, ctrlShift{VK_CONTROL, VK_SHIFT};
    // The cases that expect no Cut or Copy have text on the clipboard, and the one that expects no
    // Paste has a block marked. A shortcut gated by the wrong one of the two conditions would
    // therefore be caught.
    const ShortcutCase cases[] = {
        {"Ctrl+N", 'N', ctrl, false, false, CMD_NEW},
        {"Ctrl+O", 'O', ctrl, false, false, CMD_OPEN},
        {"Ctrl+S", 'S', ctrl, false, false, CMD_SAVE},
        {"Ctrl+Shift+S", 'S', ctrlShift, false, false, CMD_SAVE_AS},
        {"Ctrl+P", 'P', ctrl, false, false, CMD_PRINT},
        {"Ctrl+Q", 'Q', ctrl, false, false, CMD_EXIT},
        {"Ctrl+X with a block", 'X', ctrl, true, false, CMD_CUT},
        {"Ctrl+X without a block", 'X', ctrl, false, true, 0},
        {"Ctrl+C with a block", 'C', ctrl, true, false, CMD_COPY},
        {"Ctrl+C without a block", 'C', ctrl, false, true, 0},
        {"Ctrl+V with text", 'V', ctrl, false, true, CMD_PASTE},
        {"Ctrl+V without text", 'V', ctrl, true, false, 0},
        {"Ctrl+A", 'A', ctrl, false, false, CMD_SELECT_ALL},
        {"Ctrl+F", 'F', ctrl, false, false, CMD_FIND},
        {"Ctrl+H", 'H', ctrl, false, false, CMD_CHANGE},
        {"Ctrl+G", 'G', ctrl, false, false, CMD_NEXT},
        {"Ctrl+L", 'L', ctrl, false, false, CMD_GOTO_LINE},
        {"Ctrl+Shift+N", 'N', ctrlShift, false, false, 0},
        {"Ctrl+B", 'B', ctrl, false, false, 0},
        {"Ctrl+I", 'I', ctrl, false, false, 0},
        {"Ctrl+M", 'M', ctrl, false, false, 0},
        {"Ctrl+2", '2', ctrl, false, false, 0},
        {"Ctrl+Enter", VK_RETURN, ctrl, false, false, 0},
        {"Ctrl+[", 0xDB, ctrl, false, false, 0},
        {"Escape", VK_ESCAPE, {}, false, false, 0},
    };
    // All cases share one run of the program: one step that starts the recording, then three for
    // each case, which set up the state, press the key and check the outcome.
    std::vector<std::function<void()>> steps{[] { RecordCommands(true); }};
    for (const ShortcutCase &c : cases) {
        steps.push_back([c] {
            if (c.clipboardText) {
                block_test::PutClipboardBytes("x\r\n");
            } else {
                ASSERT_TRUE(OpenClipboard(editor.frame.mainWindow));
                EmptyClipboard();
                CloseClipboard();
            }
            // Loading afresh also has to leave no block from the case before, or "Ctrl+X without a
            // block" would follow "Ctrl+X with a block" with a line still marked.
            LoadLines({"abc", "def"});
            if (c.block) headless::Press(VK_DOWN, {VK_SHIFT});
        });
        steps.push_back([c] {
            // Cleared in a step of its own, after the setup has taken effect, so that only what
            // the key itself causes is counted.
            commands.clear();
            editor.document.modified = 0;
            win::Sys().beepCount = 0;
            for (WORD m : c.modifiers) headless::KeyDown(m);
            headless::Press(c.key);
            for (auto m = c.modifiers.rbegin(); m != c.modifiers.rend(); ++m) headless::KeyUp(*m);
        });
        steps.push_back([c] {
            // A command of 0 stands for an empty list, not for a list holding a 0.
            EXPECT_EQ(commands, c.command ? std::vector<WORD>{c.command} : std::vector<WORD>{})
                << c.name;
            // The commands are swallowed, so the text can differ only if the key press went on to
            // the editor as typing or editing.
            EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"abc", "def"})) << c.name;
            EXPECT_EQ(editor.document.modified, 0) << c.name;
            EXPECT_EQ(headless::Beeps(), 0) << c.name;
        });
    }
    RunEditor(steps);
}

// What the new keys do, carried out: Ctrl+A marks every line, Ctrl+C and
// Ctrl+V duplicate them, Ctrl+X cuts the pasted copy again.
TEST_F(CommandTest, CtrlAMarksEveryLineForCopyPasteAndCut) {
    RunEditor({[] {
                   LoadLines({"one", "two", "three"});
                   // The caret starts on the middle line so that the next step can tell that
                   // Ctrl+A leaves the current line at 1 and does not move it to either end.
                   editing_test::PutCaret(1, 2);
                   headless::Press('A', {VK_CONTROL});
               },
               [] {
                   EXPECT_EQ(editing_test::MarkedLines(), (std::vector<int>{0, 1, 2}));
                   EXPECT_EQ(editor.document.currentIndex, 1);
                   EXPECT_TRUE(editing_test::ViewShowsDocument());
                   headless::Press('C', {VK_CONTROL});
                   headless::Press(VK_UP);
                   headless::Press('V', {VK_CONTROL});
               },
               [] {
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"one", "two", "three",
                                                                        "one", "two", "three"}));
                   EXPECT_EQ(editing_test::MarkedLines(), (std::vector<int>{0, 1, 2}));
                   headless::Press('X', {VK_CONTROL});
               },
               [] {
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"one", "two", "three"}));
                   EXPECT_EQ(editor.block.blockMarked, 0);
                   // With no lines there is nothing to mark, so Ctrl+A must leave the block
                   // unmarked.
                   LoadLines({});
                   headless::Press('A', {VK_CONTROL});
               },
               [] { EXPECT_EQ(editor.block.blockMarked, 0); }});
}

// The top-level window above the main window: a dialog or message box.
HWND Popup() {
    // The list is searched from its end, so of several visible windows the last is returned.
    // Hidden ones are passed over, and 0 means that no dialog or box is open.
    const auto &tops = win::Sys().windows.topLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (*it != editor.frame.mainWindow && win::Sys().windows.get(*it).visible) return *it;
    return 0;
}

// Gives the texts in the order of the dialog's list of children, so a test that compares them
// checks that order too. A text longer than 63 characters is cut off.
std::vector<std::string> ControlTexts(HWND dialog) {
    std::vector<std::string> texts;
    for (HWND c : win::Sys().windows.get(dialog).children) {
        char text[64];
        GetWindowText(c, text, sizeof text);
        texts.emplace_back(text);
    }
    return texts;
}

TEST_F(CommandTest, AboutBoxClosesWithOkOrEnterButNotEscape) {
    RunEditor(
        {[] {
             // Alt+F opens the File popup and B is the underlined letter of its About item.
             headless::Press('F', {VK_MENU});
             headless::Press('B');
         },
         [] {
             HWND about = Popup();
             ASSERT_NE(about, 0);
             std::vector<std::string> expected{"Tamsa Edit", "Edit", "a Windows Text Editor", "OK"};
             EXPECT_EQ(ControlTexts(about), expected);
             // The box is modal: its owner takes no input until the box is closed, and is enabled
             // again afterwards.
             EXPECT_FALSE(IsWindowEnabled(editor.frame.mainWindow));
             headless::SaveScreen("about-box");
             headless::Press(VK_ESCAPE);
         },
         [] {
             ASSERT_NE(Popup(), 0) << "Escape closed the About box";
             headless::Press(VK_RETURN);
         },
         [] {
             EXPECT_EQ(Popup(), 0);
             EXPECT_TRUE(IsWindowEnabled(editor.frame.mainWindow));
             // Opened a second time by sending the command directly, so that closing with a click
             // can be tested as well as closing with Enter.
             SendMessage(editor.frame.mainWindow, WM_COMMAND, CMD_ABOUT, 0);
         },
         [] {
             HWND ok = GetDlgItem(Popup(), IDOK);
             RECT r;
             GetWindowRect(ok, &r);
             // The middle of the button, in the screen coordinates GetWindowRect gives.
             headless::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
         },
         [] { EXPECT_EQ(Popup(), 0); }});
}

TEST_F(CommandTest, FrameCommandsToggleModesAndExitCloses) {
    RunEditor({[] {
                   // DoCommand returns 0 for a number that it does not carry out, such as 99 or 0,
                   // and 1 for one that it does.
                   EXPECT_EQ(DoCommand(editor.frame.mainWindow, 99), 0);
                   EXPECT_EQ(DoCommand(editor.frame.mainWindow, 0), 0);
                   EXPECT_EQ(DoCommand(editor.frame.mainWindow, CMD_OVERWRITE), 1);
                   EXPECT_EQ(editor.frame.insertMode, 0);
                   EXPECT_EQ(headless::Caret().width, 8);
                   DoCommand(editor.frame.mainWindow, CMD_AUTO_INDENT);
                   EXPECT_EQ(editor.frame.autoIndent, 1);
                   // The count is taken just before, so the check covers only the one beep of Next
                   // and none from startup.
                   int beeps = headless::Beeps();
                   DoCommand(editor.frame.mainWindow, CMD_NEXT);
                   EXPECT_EQ(headless::Beeps(), beeps + 1);
                   // Chooses Exit through the menu. The program has to end before the next step,
                   // which does nothing but report a failure if it is reached.
                   headless::Press('F', {VK_MENU});
                   headless::Press('X');
               },
               [] { ADD_FAILURE() << "Exit left the program running"; }});
    // Checked after RunEditor has returned: the variable still holds the old handle, but the
    // window behind it must be gone.
    EXPECT_FALSE(IsWindow(editor.frame.mainWindow));
}

}  // namespace
