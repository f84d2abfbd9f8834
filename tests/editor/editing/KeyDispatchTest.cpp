// SPDX-License-Identifier: MIT
// Key dispatch through the real message loop: the modifier rows of the key
// table, Insert switching modes, and Tab to the next tab stop in both modes.
#include "core/System.h"
#include "editing/Editing.h"
#include "editor/editing/EditingTestSupport.h"

namespace {

using namespace editing_test;
using KeyDispatchTest = EditorTest;

// Sends keys to a running editor and compares the cursor, the block flag and the current line's
// text with expected values. The table tests turn their cases into a list of steps for RunEditor:
// load and position, press, then check, with the check in a later step so that the message loop
// has handled the key. Now() takes the snapshot that is compared. The Alt test instead sets the
// message key states by hand and calls DispatchKey directly.
struct State {
    SHORT line, column, marked;
    std::string text;
    bool operator==(const State &) const = default;
};

// Lets a failed EXPECT_EQ print the fields in readable form.
std::ostream &operator<<(std::ostream &out, const State &s) {
    return out << "line " << s.line << " column " << s.column << " marked " << s.marked << " \""
               << s.text << "\"";
}

// The text is found by index from the head of the list, not through currentLine; on the row after
// the last line it is "<no line>".
State Now() {
    return State{editor.document.currentIndex, editor.view.caretColumn, editor.block.blockMarked,
                 LineAt(editor.document.currentIndex)};
}

// The whole State is compared, so a case for a key without an entry also proves that nothing
// moved, was marked or was edited.
struct ModifierCase {
    const char *name;
    WORD key;
    std::vector<WORD> modifiers;
    State after;  // from line 5, column 3 of ten lines "line 0" ...
};

TEST_F(KeyDispatchTest, TheStrongestModifierHeldChoosesTheRow) {
    const ModifierCase cases[] = {
        {"Shift+Up marks", VK_UP, {VK_SHIFT}, {4, 3, 1, "line 4"}},
        {"Ctrl+Shift+Up is looked up in the Ctrl row",
         VK_UP,
         {VK_CONTROL, VK_SHIFT},
         {5, 3, 0, "line 5"}},
        {"Shift+Left has no entry", VK_LEFT, {VK_SHIFT}, {5, 3, 0, "line 5"}},
        {"Ctrl+Down has no entry", VK_DOWN, {VK_CONTROL}, {5, 3, 0, "line 5"}},
        {"Alt+Down finds nothing", VK_DOWN, {VK_MENU}, {5, 3, 0, "line 5"}},
        {"Alt+Shift+Up finds nothing", VK_UP, {VK_MENU, VK_SHIFT}, {5, 3, 0, "line 5"}},
        {"Shift+Delete has no entry", VK_DELETE, {VK_SHIFT}, {5, 3, 0, "line 5"}},
        {"Delete with no block deletes", VK_DELETE, {}, {5, 3, 0, "lin 5"}},
        {"Ctrl+Home", VK_HOME, {VK_CONTROL}, {0, 0, 0, "line 0"}},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const ModifierCase &c : cases) {
        // Each case reloads the document, so an edit or mark from the case before cannot carry
        // over.
        steps.push_back([] {
            std::vector<std::string> lines;
            for (int i = 0; i < 10; ++i) lines.push_back("line " + std::to_string(i));
            LoadLines(lines);
            PutCaret(5, 3);
        });
        // The case is captured by copy because the step runs later, inside RunEditor.
        steps.push_back([c] {
            for (WORD m : c.modifiers) headless::KeyDown(m);
            headless::Press(c.key);
            // Modifiers are released in reverse order, and none stays down for the next case.
            for (auto m = c.modifiers.rbegin(); m != c.modifiers.rend(); ++m) headless::KeyUp(*m);
        });
        steps.push_back([c] { EXPECT_EQ(Now(), c.after) << c.name; });
    }
    RunEditor(steps);
}

// The layer sends keys pressed with Alt as system keys, which never reach
// the table; a key-down that does arrive with Alt held finds the Alt row
// empty, whatever else is held.
TEST_F(KeyDispatchTest, EveryKeyWithAltHeldFindsNothing) {
    RunEditor({[] {
        LoadLines({"abc", "def"});
        PutCaret(1, 1);
        win::KeyStates saved = win::Sys().messageKeys;
        // 0 stands for Alt alone; the other rounds add Shift or Ctrl to it.
        for (WORD held : {0, VK_SHIFT, VK_CONTROL}) {
            win::Sys().messageKeys[VK_MENU] = 0x80;
            if (held) win::Sys().messageKeys[held] = 0x80;
            for (WORD code = 0; code < 255; ++code) EXPECT_EQ(DispatchKey(code), 0) << code;
            // Restored after each round, so Shift is not still held in the Ctrl round and the
            // checks below run without Alt.
            win::Sys().messageKeys = saved;
        }
        // The document and caret must be untouched after all 3 * 255 = 765 calls.
        EXPECT_EQ(Now(), (State{1, 1, 0, "def"}));
        EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"abc", "def"}));
        // Codes beyond the table go to default processing too.
        EXPECT_EQ(DispatchKey(255), 0);
        EXPECT_EQ(DispatchKey(0x1234), 0);
    }});
}

TEST_F(KeyDispatchTest, InsertSwitchesModesAndTheCaretShape) {
    RunEditor({[] {
                   LoadLines({"abc"});
                   PutCaret(0, 1);
                   EXPECT_EQ(editor.frame.insertMode, 1);
                   EXPECT_EQ(headless::Caret().width, 2);
                   headless::Press(VK_INSERT);
               },
               [] {
                   EXPECT_EQ(editor.frame.insertMode, 0);
                   EXPECT_EQ(headless::Caret().width, 8);
                   // Column 1 at 8 pixels a column. The overwrite caret is a full cell wide, the
                   // insert caret 2 pixels.
                   EXPECT_EQ(headless::Caret().x, 8);
                   // Overwriting replaces 'b' and moves the caret to column 2, so the 'y' inserted
                   // later lands between 'x' and 'c'.
                   headless::Type("x");
               },
               [] {
                   EXPECT_EQ(LineAt(0), "axc");
                   headless::Press(VK_INSERT);
               },
               [] {
                   EXPECT_EQ(editor.frame.insertMode, 1);
                   EXPECT_EQ(headless::Caret().width, 2);
                   headless::Type("y");
               },
               [] { EXPECT_EQ(LineAt(0), "axyc"); }});
}

struct TabCase {
    SHORT insert;
    std::string line;
    SHORT from;
    std::string result;
    SHORT to;
    int beeps;
};

TEST_F(KeyDispatchTest, TabGoesPastTheNextTabStop) {
    // Inserting at column 254 first pads "abc" with 251 spaces to reach the caret, then adds one
    // space there: 3 + 251 + 1 = 255 characters.
    const std::string l254 = "abc" + std::string(251, ' ') + " ";
    // Stops lie every 5 columns, and a caret on a stop goes to the next: 4 to 5, but 5 to 10.
    // Insert mode fills the way with spaces, so "ab" from column 6 grows to 10 characters. Column
    // 255 is the limit: from there overwrite mode beeps once and insert mode twice, with the text
    // unchanged.
    const TabCase cases[] = {
        {0, "abcdefg", 0, "abcdefg", 5, 0},
        {0, "abcdefg", 4, "abcdefg", 5, 0},
        {0, "abcdefg", 5, "abcdefg", 10, 0},
        {0, "abcdefg", 251, "abcdefg", 255, 1},
        {0, "abcdefg", 255, "abcdefg", 255, 1},
        {1, "abcdefg", 3, "abc  defg", 5, 0},
        {1, "", 0, "     ", 5, 0},
        {1, "ab", 6, "ab        ", 10, 0},
        {1, "abc", 254, l254, 255, 1},
        {1, "abc", 255, "abc", 255, 2},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const TabCase &c : cases) {
        steps.push_back([c] {
            LoadLines({c.line, "next"});
            SetInsertMode(c.insert);
            // The client is 640 pixels or 80 columns wide, so carets beyond column 200 need the
            // view scrolled to be visible.
            PutCaret(0, c.from, 0, c.from > 200 ? 200 : 0);
            // Reset right before the press, so only the beeps of this Tab are counted.
            win::Sys().beepCount = 0;
            headless::Press(VK_TAB);
        });
        steps.push_back([c] {
            std::string name =
                std::string(c.insert ? "insert" : "overwrite") + " from " + std::to_string(c.from);
            EXPECT_EQ(LineAt(0), c.result) << name;
            EXPECT_EQ(editor.view.caretColumn, c.to) << name;
            EXPECT_EQ(headless::Beeps(), c.beeps) << name;
            EXPECT_EQ(editor.document.currentIndex, 0) << name;
        });
    }
    RunEditor(steps);
}

}  // namespace
