// SPDX-License-Identifier: MIT
// Cut, Copy, Paste, Move, Duplicate and Deselect through the real message
// loop, with their keys and the Edit menu: the clipboard's bytes, the lines
// pasted from texts of every kind of line end, where the caret and the view
// stand afterwards and what the rows show, the menu's states, and what
// happens when the clipboard is held by another window or the text does
// not fit the document.
//
// Sections: Copy; Paste; Cut; Move and Duplicate; the menu; refusals.
#include <optional>

#include "core/System.h"
#include "editor/blocks/BlockTestSupport.h"
#include "editor/files/FileCommandTestSupport.h"
#include "editor/frame/FrameTestSupport.h"
#include "files/TextFile.h"
#include "frame/Commands.h"
#include "text/History.h"
#include "text/LineList.h"

namespace {

using namespace block_test;
using editing_test::LineAt;
using editing_test::LoadLines;
using editing_test::MarkedLines;
using editing_test::PutCaret;
using editing_test::RowShows;
using editing_test::ViewShowsDocument;
using ClipboardCommandsTest = EditorTest;

// Both ends are included and the numbers are line indices counted from 0: Range(0, 2) gives {0, 1,
// 2}. A last below first gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> lines;
    for (int i = first; i <= last; ++i) lines.push_back(i);
    return lines;
}

// --- Copy ----------------------------------------------------------------

TEST_F(ClipboardCommandsTest, CopyFromTheMenuPutsEachLineWithCrLfAndOneNul) {
    RunEditor({[] {
                   LoadLines({"ab", "", "c", "d"});
                   Press({kShiftDown, kShiftDown, kShiftDown});
                   headless::Press('E', {VK_MENU});
                   headless::Press('C');
               },
               [] {
                   EXPECT_EQ(ClipboardBytes(), std::string("ab\r\n\r\nc\r\n\0", 10));
                   EXPECT_EQ(MarkedLines(), Range(0, 2));
                   EXPECT_EQ(editor.block.blockMarked, 1);
                   EXPECT_EQ(editor.document.modified, 0);
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"ab", "", "c", "d"}));
                   // A line inserted inside the block by Enter goes with it.
                   PutCaret(1, 0);
                   headless::Press(VK_RETURN);
                   Press({kCopy});
               },
               [] {
                   EXPECT_EQ(ClipboardBytes(), CfText({"ab", "", "", "c"}));
                   // Lines of about a word's length, and the caret's line
                   // shortened as it is edited (its old end still in its
                   // buffer beyond the NUL).
                   LoadLines({"1234567", "12345678", "123456789abcdefgh", "x"});
                   PutCaret(2, 17);
                   for (int i = 0; i < 8; ++i) headless::Press(VK_BACK);
                   Press({kShiftUp, kShiftUp, kShiftUp});
                   Press({kCopy});
               },
               [] {
                   EXPECT_EQ(MarkedLines(), Range(0, 2));
                   EXPECT_EQ(ClipboardBytes(), CfText({"1234567", "12345678", "123456789"}));
               }});
}

// --- Paste ---------------------------------------------------------------

struct PasteCase {
    const char *name;
    // No NUL is added to these bytes: a case has one just where its literal is built with a length
    // that takes it in, so texts that end without a NUL are covered too.
    std::string bytes;  // the clipboard's block, exactly
    // The lines the Paste should insert; empty when the text yields none.
    std::vector<std::string> lines;
};

// Each text is pasted with the caret on "two" and the line "three" marked.
TEST_F(ClipboardCommandsTest, PasteTurnsEveryKindOfTextIntoLinesAboveTheCaretsLine) {
    const std::string longLine(300, 'x');
    const PasteCase cases[] = {
        {"the editor's own text", std::string("ab\r\n\r\nc\r\n\0", 10), {"ab", "", "c"}},
        {"text after the last LF", "ab\r\ncd", {"ab"}},
        {"no LF at all", std::string("abc\0", 4), {}},
        {"an LF inside a CR LF line", "a\nb\r\n", {"a\nb"}},
        {"a lone CR keeps the byte after it", "a\rb\r\n", {"a\rb"}},
        {"LF lines", "x\ny\n\nz", {"x", "y", ""}},
        {"after the last pair, a line ending in LF", "ab\r\ncd\n", {"ab", "cd\n"}},
        {"no NUL in the block", "ab\r\n", {"ab"}},
        {"text after the NUL", std::string("ab\r\n\0cd\r\n", 9), {"ab"}},
        {"a line longer than 255", longLine + "\r\n", {longLine}},
    };
    std::vector<std::function<void()>> steps;
    for (const PasteCase &c : cases) {
        steps.push_back([&c] {
            LoadLines({"one", "two", "three"});
            PutCaret(2, 0);
            PutClipboardBytes(c.bytes);
            editor.document.modified = 0;
            Press({kShiftDown, kUp, kPaste});
        });
        steps.push_back([&c] {
            SCOPED_TRACE(c.name);
            std::vector<std::string> expected{"one"};
            expected.insert(expected.end(), c.lines.begin(), c.lines.end());
            expected.insert(expected.end(), {"two", "three"});
            const int n = static_cast<int>(c.lines.size());
            EXPECT_EQ(DocumentLines(), expected);
            EXPECT_EQ(editor.document.lineCount, 3 + n);
            EXPECT_EQ(editor.document.currentIndex, 1 + n);
            EXPECT_EQ(LineAt(editor.document.currentIndex), "two");
            EXPECT_EQ(editor.block.blockMarked, n > 0 ? 1 : 0);
            EXPECT_EQ(MarkedLines(), n > 0 ? Range(1, n) : std::vector<int>{});
            EXPECT_EQ(editor.document.modified, n > 0 ? 1 : 0);  // nothing pasted, nothing changed
            EXPECT_EQ(ClipboardBytes(), c.bytes);
        });
    }
    RunEditor(steps);
}

TEST_F(ClipboardCommandsTest, PasteKeepsTheCaretsRowAndTheNewLinesFillTheRowsAbove) {
    RunEditor({[] {
                   LoadLines(Numbered(30));
                   PutCaret(5, 3, 2);
                   PutClipboardBytes(CfText({"p0", "p1", "p2"}));
                   Press({kPaste});
               },
               [] {
                   EXPECT_EQ(editor.document.currentIndex, 8);
                   EXPECT_EQ(editor.view.topLine, 5);
                   EXPECT_EQ(editor.view.caretColumn, 3);
                   EXPECT_EQ(headless::Caret().y, 3 * editor.frame.lineHeight);
                   EXPECT_TRUE(RowShows(0, "p0", true));
                   EXPECT_TRUE(RowShows(2, "p2", true));
                   EXPECT_TRUE(RowShows(3, "line 5"));
                   EXPECT_TRUE(ViewShowsDocument());
                   EXPECT_TRUE(editing_test::PositionShows("L:    9 C:   4"));
                   headless::SaveScreen("blocks-paste-rows");
               }});
}

// Deeper in the view the rows above the new lines keep theirs, moved up.
TEST_F(ClipboardCommandsTest, PasteMovesTheRowsAboveTheNewLinesUp) {
    RunEditor({[] {
                   LoadLines(Numbered(30));
                   PutCaret(10, 0, 2);
                   PutClipboardBytes(CfText({"p0", "p1", "p2"}));
               },
               [] { Press({kPaste}); },  // on a painted view
               [] {
                   EXPECT_EQ(editor.view.topLine, 5);
                   EXPECT_TRUE(RowShows(4, "line 9"));
                   EXPECT_TRUE(RowShows(5, "p0", true));
                   EXPECT_TRUE(ViewShowsDocument());
               }});
}

// --- Cut -----------------------------------------------------------------

struct CutCase {
    const char *name;
    SHORT start;  // the caret's line before the keys
    std::vector<Key> keys;
    SHORT index;  // currentIndex after the Cut
    const char *line;
};

// Lines 10 to 12 of 20 are marked in each case, then cut with Delete.
TEST_F(ClipboardCommandsTest, CutTakesTheBlockOutAndTheCaretKeepsItsLine) {
    const CutCase cases[] = {
        {"downward, caret just below", 10, {kShiftDown, kShiftDown, kShiftDown}, 10, "line 13"},
        {"downward, caret on its last line",
         10,
         {kShiftDown, kShiftDown, kShiftDown, kShiftUp},
         10,
         "line 13"},
        {"upward, caret just above", 12, {kShiftUp, kShiftUp, kShiftUp}, 9, "line 9"},
        {"upward, caret on its first line",
         12,
         {kShiftUp, kShiftUp, kShiftUp, kShiftDown},
         10,
         "line 13"},
        {"caret further below",
         10,
         {kShiftDown, kShiftDown, kShiftDown, kDown, kDown, kDown},
         13,
         "line 16"},
        {"caret further above",
         10,
         {kShiftDown, kShiftDown, kShiftDown, kUp, kUp, kUp, kUp, kUp},
         8,
         "line 8"},
    };
    std::vector<std::string> left = Numbered(20);
    left.erase(left.begin() + 10, left.begin() + 13);
    std::vector<std::function<void()>> steps;
    for (const CutCase &c : cases) {
        steps.push_back([&c] {
            LoadLines(Numbered(20));
            PutCaret(c.start, 4);
            editor.document.modified = 0;
            Press(c.keys);
            Press({kCut});
        });
        steps.push_back([&c, left] {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(ClipboardBytes(), CfText({"line 10", "line 11", "line 12"}));
            EXPECT_EQ(DocumentLines(), left);
            EXPECT_EQ(editor.document.lineCount, 17);
            EXPECT_EQ(editor.document.currentIndex, c.index);
            EXPECT_EQ(LineAt(editor.document.currentIndex), c.line);
            EXPECT_EQ(editor.block.blockMarked, 0);
            EXPECT_TRUE(MarkedLines().empty());
            EXPECT_EQ(editor.document.modified, 1);
            EXPECT_EQ(headless::Caret().y,
                      (c.index - editor.view.topLine) * editor.frame.lineHeight);
            EXPECT_EQ(headless::Caret().x, 4 * editor.frame.charWidth);
            EXPECT_TRUE(ViewShowsDocument());
        });
    }
    RunEditor(steps);
}

// Lines 0 to 39 of 100 marked downward (the view scrolls down with the
// caret), the caret three lines below the block, then Cut or Move: lines
// cut above the view's top bring the caret's line above it, and the view
// follows the caret there; typing lands on the row that shows the caret.
TEST_F(ClipboardCommandsTest, ACutReachingAboveTheViewBringsTheCaretsLineIntoView) {
    struct Case {
        const char *name;
        Key command;
        SHORT index;  // the caret's line afterwards
    };
    const Case cases[] = {{"Cut", kCut, 3}, {"Move", kMove, 43}};
    std::vector<std::function<void()>> steps;
    for (const Case &c : cases) {
        steps.push_back([&c] {
            LoadLines(Numbered(100));
            std::vector<Key> keys(40, kShiftDown);
            keys.insert(keys.end(), {kDown, kDown, kDown});
            Press(keys);
        });
        steps.push_back([&c] {
            ASSERT_GT(editor.view.topLine, 3) << c.name;  // the view's top is inside the block
            Press({c.command});
        });
        steps.push_back([&c] {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(editor.document.currentIndex, c.index);
            SHORT row = static_cast<SHORT>(editor.document.currentIndex - editor.view.topLine);
            ASSERT_GE(row, 0);
            ASSERT_LT(row, editor.frame.visibleRows);
            EXPECT_EQ(headless::Caret().y, row * editor.frame.lineHeight);
            EXPECT_TRUE(RowShows(row, "line 43"));
            EXPECT_TRUE(ViewShowsDocument());
            headless::Type("Z");
        });
        steps.push_back([&c] {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(LineAt(c.index), "Zline 43");
            EXPECT_TRUE(RowShows(editor.document.currentIndex - editor.view.topLine, "Zline 43"));
        });
    }
    RunEditor(steps);
}

TEST_F(ClipboardCommandsTest, CutOfEveryLineThenPasteGivesTheDocumentBack) {
    RunEditor({[] {
                   LoadLines({"a", "b", "c"});
                   Press({kShiftDown, kShiftDown, kShiftDown, kCut});
               },
               [] {
                   EXPECT_EQ(editor.document.lineCount, 0);
                   EXPECT_EQ(editor.document.currentLine, editor.document.tailNode);
                   EXPECT_EQ(editor.document.currentIndex, 0);
                   EXPECT_TRUE(DocumentLines().empty());
                   EXPECT_TRUE(ViewShowsDocument());
                   Press({kPaste});
               },
               [] {
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"a", "b", "c"}));
                   EXPECT_EQ(MarkedLines(), Range(0, 2));
                   EXPECT_EQ(editor.document.lineCount, 3);
                   EXPECT_EQ(editor.document.currentIndex, 3);
                   EXPECT_EQ(editor.document.currentLine, editor.document.tailNode);
                   // The caret below the last line: typing there appends one.
                   headless::Type("z");
               },
               [] {
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"a", "b", "c", "z"}));
               }});
}

// --- Move and Duplicate ----------------------------------------------------

struct MoveCase {
    const char *name;
    SHORT start;
    std::vector<Key> keys;   // marking, then the command
    std::vector<int> order;  // the document afterwards, by the lines' numbers
    // Indices in the document after the command, not the numbers in the lines' texts.
    std::vector<int> marked;
    SHORT index;
};

TEST_F(ClipboardCommandsTest, MoveAndDuplicateInBothDirections) {
    const MoveCase cases[] = {
        {"Move, marked downward, caret just below",
         2,
         {kShiftDown, kShiftDown, kShiftDown, kMove},
         {0, 1, 2, 3, 4, 5, 6, 7},
         {2, 3, 4},
         5},
        {"Move, marked upward, caret just above",
         4,
         {kShiftUp, kShiftUp, kShiftUp, kMove},
         {0, 2, 3, 4, 1, 5, 6, 7},
         {1, 2, 3},
         4},
        {"Duplicate, marked downward",
         2,
         {kShiftDown, kShiftDown, kShiftDown, kDuplicate},
         {0, 1, 2, 3, 4, 2, 3, 4, 5, 6, 7},
         {5, 6, 7},
         8},
        {"Duplicate, marked upward",
         4,
         {kShiftUp, kShiftUp, kShiftUp, kDuplicate},
         {0, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7},
         {1, 2, 3},
         4},
    };
    std::vector<std::function<void()>> steps;
    for (const MoveCase &c : cases) {
        steps.push_back([&c] {
            LoadLines(Numbered(8));
            PutCaret(c.start, 0);
            editor.document.modified = 0;
            Press(c.keys);
        });
        steps.push_back([&c] {
            SCOPED_TRACE(c.name);
            std::vector<std::string> expected;
            for (int n : c.order) expected.push_back("line " + std::to_string(n));
            EXPECT_EQ(DocumentLines(), expected);
            EXPECT_EQ(MarkedLines(), c.marked);
            EXPECT_EQ(editor.block.blockMarked, 1);
            EXPECT_EQ(LineAt(editor.block.blockFirst == 0 ? -1 : c.marked.front()),
                      expected[c.marked.front()]);
            EXPECT_EQ(editor.document.currentIndex, c.index);
            EXPECT_EQ(editor.document.lineCount, static_cast<SHORT>(expected.size()));
            EXPECT_EQ(editor.document.modified, 1);
            EXPECT_EQ(ClipboardBytes(), CfText({"line 2", "line 3", "line 4"}));
            EXPECT_TRUE(ViewShowsDocument());
        });
    }
    RunEditor(steps);
}

TEST_F(ClipboardCommandsTest, MoveAndDuplicateFromTheMenu) {
    RunEditor(
        {[] {
             LoadLines(Numbered(4));
             PutCaret(1, 0);
             Press({kShiftDown});  // line 1, caret on line 2
             headless::Press('E', {VK_MENU});
             headless::Press('D');
         },
         [] {
             EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"line 0", "line 1", "line 1",
                                                                  "line 2", "line 3"}));
             EXPECT_EQ(MarkedLines(), Range(2, 2));
             PutCaret(0, 0);
             headless::Press('E', {VK_MENU});
             headless::Press('M');
         },
         [] {
             EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"line 1", "line 0", "line 1",
                                                                  "line 2", "line 3"}));
             EXPECT_EQ(MarkedLines(), Range(0, 0));
             EXPECT_EQ(editor.document.currentIndex, 1);
         }});
}

// A pasted line longer than the editing form is kept whole: shown from its
// start, moved whole, and an edit on it is refused with a beep.
TEST_F(ClipboardCommandsTest, ALongPastedLineIsKeptWholeAndRefusesEdits) {
    static const std::string longLine = editing_test::Letters(300);
    static int beeps;
    RunEditor({[] {
                   LoadLines({"one", "two"});
                   PutCaret(1, 0);
                   PutClipboardBytes(CfText({longLine}));
                   Press({kPaste});
               },
               [] {
                   EXPECT_EQ(LineAt(1), longLine);
                   // The short document stays in view from its first line.
                   EXPECT_EQ(editor.view.topLine, 0);
                   EXPECT_TRUE(RowShows(1, longLine.substr(0, editor.frame.visibleColumns), true));
                   PutCaret(1, 10);
                   beeps = headless::Beeps();
                   headless::Type("x");
                   headless::Press(VK_DELETE);  // the block is marked: a Cut, not an edit
               },
               [] {
                   EXPECT_GT(headless::Beeps(), beeps);
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"one", "two"}));
                   Press({kPaste});
               },
               [] {
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"one", longLine, "two"}));
                   Press({kUp, kUp, kMove});  // caret on "one", the long line marked
               },
               [] {
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{longLine, "one", "two"}));
                   EXPECT_EQ(MarkedLines(), Range(0, 0));
               }});
}

// --- the menu --------------------------------------------------------------

// The block items (and Block Save) follow the block, Paste the clipboard,
// Undo the changes made; nothing was undone, so Redo stays grayed.
void ExpectEditMenu(bool block, bool paste, bool undo) {
    for (WORD item : {CMD_CUT, CMD_COPY, CMD_MOVE, CMD_DUPLICATE, CMD_DESELECT})
        EXPECT_EQ(Grayed(1, item), !block) << item;
    EXPECT_EQ(Grayed(1, CMD_PASTE), !paste);
    EXPECT_EQ(Grayed(1, CMD_UNDO), !undo);
    EXPECT_TRUE(Grayed(1, CMD_REDO));
}

TEST_F(ClipboardCommandsTest, TheEditMenuFollowsTheBlockAndTheClipboard) {
    struct Stage {
        std::vector<Key> keys;
        bool block, paste, undo;
    } stages[] = {
        {{}, false, false, false},
        {{kShiftDown}, true, false, false},
        {{kCopy}, true, true, false},
        {{kCut}, false, true, true},
        {{kPaste}, true, true, true},
        {{kDeselect}, false, true, true},
        {{kShiftUp, kMove}, true, true, true},
    };
    std::vector<std::function<void()>> steps{[] { LoadLines(Numbered(5)); }};
    for (const Stage &s : stages) {
        steps.push_back([&s] {
            Press(s.keys);
            headless::Press('E', {VK_MENU});
        });
        steps.push_back([&s] {
            ExpectEditMenu(s.block, s.paste, s.undo);
            headless::Press(VK_ESCAPE);
            headless::Press(VK_ESCAPE);
        });
    }
    RunEditor(steps);
}

// --- refusals --------------------------------------------------------------

TEST_F(ClipboardCommandsTest, AClipboardHeldOpenElsewhereChangesNothingButBeeps) {
    static int beeps;
    RunEditor({[] {
                   LoadLines({"a", "b", "c"});
                   PutClipboardBytes(CfText({"old"}));
                   Press({kShiftDown});
                   ASSERT_TRUE(OpenClipboard(editor.frame.positionWindow));  // another window
                   beeps = headless::Beeps();
                   Press({kCopy, kCut, kPaste});
               },
               [] {
                   EXPECT_EQ(headless::Beeps(), beeps + 3);
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"a", "b", "c"}));
                   EXPECT_EQ(MarkedLines(), Range(0, 0));
                   EXPECT_EQ(editor.block.blockMarked, 1);
                   EXPECT_EQ(editor.document.currentIndex, 1);
                   CloseClipboard();
                   EXPECT_EQ(ClipboardBytes(), CfText({"old"}));
               }});
}

// A desktop clipboard whose holder does not hand its text over in time.
class SilentDesktop : public win::DesktopClipboard {
public:
    bool setText(const std::string &, WORD) override {
        ++sets;
        return true;
    }
    bool hasText() override { return true; }
    std::optional<Text> read(WORD) override { return std::nullopt; }
    int sets = 0;
};

// Paste by key and from the menu each beep, and the document, the block
// and the desktop's clipboard stay as they were.
TEST_F(ClipboardCommandsTest, APasteTheDesktopDoesNotHandOverChangesNothingButBeeps) {
    static SilentDesktop desktop;
    static int beeps;
    RunEditor({[] {
                   LoadLines({"a", "b", "c"});
                   Press({kShiftDown});
                   win::Sys().clipboard.setDesktopForTests(&desktop);
                   beeps = headless::Beeps();
                   Press({kPaste});
                   Command(CMD_PASTE);
               },
               [] {
                   EXPECT_EQ(headless::Beeps(), beeps + 2);
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"a", "b", "c"}));
                   EXPECT_EQ(MarkedLines(), Range(0, 0));
                   EXPECT_EQ(editor.document.currentIndex, 1);
                   EXPECT_EQ(desktop.sets, 0);
                   win::Sys().clipboard.setDesktopForTests(nullptr);
               }});
}

TEST_F(ClipboardCommandsTest, APasteTheDocumentCannotHoldIsRefusedBeforeAnythingChanges) {
    RunEditor({[] {
                   LoadLines(Numbered(3));
                   Press({kShiftDown});
                   PutClipboardBytes(CfText({"x", std::string(kMaxFileLineChars + 1, 'x')}));
                   Press({kPaste});
               },
               [] {
                   BoxSeen box = SeeBox();
                   EXPECT_EQ(box.text, "A line is too long to be pasted");
                   EXPECT_EQ(box.caption, "Tamsa Edit - FromClipboard()");
                   EXPECT_EQ(DocumentLines(), Numbered(3));
                   EXPECT_EQ(MarkedLines(), Range(0, 0));
                   EXPECT_EQ(editor.document.currentIndex, 1);
                   headless::Press(VK_RETURN);
               },
               [] {
                   EXPECT_FALSE(SeeBox().shown);
                   // The longest line a document holds is pasted whole.
                   PutClipboardBytes(CfText({std::string(kMaxFileLineChars, 'y')}));
                   Press({kPaste});
               },
               [] {
                   EXPECT_FALSE(SeeBox().shown);
                   EXPECT_EQ(LineAt(1), std::string(kMaxFileLineChars, 'y'));
                   EXPECT_EQ(MarkedLines(), Range(1, 1));
               }});
}

// Each line takes two of the memory layer's 65,535 handles: beside 32,760
// lines, the sentinels and the clipboard's block, 6 more lines fit.
TEST_F(ClipboardCommandsTest, APasteOfMoreLinesThanMemoryHoldsIsRefusedWhole) {
    static const int kLines = 32760;
    static const std::vector<std::string> seven{"1", "2", "3", "4", "5", "6", "7"};
    RunEditor({[] {
                   LoadLines(Numbered(kLines));
                   Press({kShiftDown});
                   PutClipboardBytes(CfText(seven));
                   Press({kPaste});
               },
               [] {
                   BoxSeen box = SeeBox();
                   EXPECT_EQ(box.text, "The clipboard holds 7 lines; the document has room for 6 more");
                   EXPECT_EQ(box.caption, "Tamsa Edit - FromClipboard()");
                   EXPECT_EQ(editor.document.lineCount, kLines);
                   EXPECT_EQ(DocumentLines().size(), static_cast<size_t>(kLines));
                   EXPECT_EQ(MarkedLines(), Range(0, 0));
                   headless::Press(VK_RETURN);
               },
               [] {
                   PutClipboardBytes(CfText({"1", "2", "3", "4", "5", "6"}));
                   Press({kPaste});
               },
               [] {
                   EXPECT_FALSE(SeeBox().shown);
                   EXPECT_EQ(editor.document.lineCount, kLines + 6);
                   EXPECT_EQ(MarkedLines(), Range(1, 6));
                   EXPECT_EQ(LineAt(7), "line 1");
               }});
}

// A paste the free handles cannot hold takes those the history holds, but
// only once the whole text is known to fit: a text refused for a line too
// long at its end leaves every step in place.
TEST_F(ClipboardCommandsTest, APasteTakesTheHistorysHandlesOnlyWhenItFits) {
    static DWORD steps = 0, lines = 0;
    RunEditor({[] {
                   LoadLines(Numbered(32740));
                   for (int i = 0; i < 12; ++i) {
                       headless::Type("x");
                       headless::Press(VK_DOWN);
                   }
                   PutClipboardBytes(CfText({"placeholder"}));
               },
               [] {
                   steps = HistoryHandles();
                   ASSERT_GE(steps, 4u);
                   // Two lines more than the free handles hold, the last too long.
                   lines = GlobalHandlesFree() / kHandlesPerLine + 2;
                   std::vector<std::string> text = Numbered(static_cast<int>(lines));
                   text.back() = std::string(kMaxFileLineChars + 1, 'y');
                   PutClipboardBytes(CfText(text));
                   Press({kPaste});
               },
               [] {
                   EXPECT_EQ(SeeBox().text, "A line is too long to be pasted");
                   EXPECT_EQ(editor.document.lineCount, 32740);
                   EXPECT_EQ(HistoryHandles(), steps);
                   headless::Press(VK_RETURN);
               },
               [] {
                   PutClipboardBytes(CfText(Numbered(static_cast<int>(lines))));
                   Press({kPaste});
               },
               [] {
                   EXPECT_FALSE(SeeBox().shown);
                   EXPECT_EQ(editor.document.lineCount, static_cast<SHORT>(32740 + lines));
                   EXPECT_EQ(MarkedLines(), Range(12, 12 + static_cast<int>(lines) - 1));
                   EXPECT_EQ(LineAt(12 + static_cast<SHORT>(lines)), "line 12");
                   EXPECT_LT(HistoryHandles(), steps);
               }});
}

// A desktop whose text is past what the layer takes in: no text, and what
// was known of it.
class OverflowingDesktop : public win::DesktopClipboard {
public:
    bool setText(const std::string &, WORD) override { return true; }
    bool hasText() override { return true; }
    std::optional<Text> read(WORD) override { return std::nullopt; }
    std::optional<win::TextPastLimit> pastLimit() const override { return past; }
    win::TextPastLimit past{0, true};
};

// Every text too large for a document is refused with the same message and
// its figures, whether the editor counted it (its own text, or a desktop
// text the layer took in) or the layer gave it up while it counted.
TEST_F(ClipboardCommandsTest, EveryPasteTooLargeIsRefusedWithItsFigures) {
    static OverflowingDesktop desktop;
    struct Case {
        const char *name;
        int lines;                // the editor's own text of so many lines, or
        win::TextPastLimit past;  // what the layer knew of a desktop text
        std::string message;
    } cases[] = {
        {"one line more than a document holds", 32767, {0, true},
         "The clipboard holds 32,767 lines; a document holds at most 32,766"},
        {"40,000 lines", 40000, {0, true},
         "The clipboard holds 40,000 lines; a document holds at most 32,766"},
        {"88,000 lines, counted by the layer", 0, {87982, true},
         "The clipboard holds 87,982 lines; a document holds at most 32,766"},
        {"counted until the time ran out", 0, {70001, false},
         "The clipboard holds more than 70,001 lines; a document holds at most 32,766"},
        {"past the bound of bytes in few lines", 0, {1000, false},
         "A line is too long to be pasted"},
    };
    std::vector<std::function<void()>> steps;
    for (const Case &c : cases) {
        steps.push_back([&c] {
            LoadLines({"a", "b"});
            Press({kShiftDown});
            if (c.lines > 0) {
                PutClipboardBytes(CfText(Numbered(c.lines)));
            } else {
                desktop.past = c.past;
                win::Sys().clipboard.setDesktopForTests(&desktop);
            }
            Press({kPaste});
        });
        steps.push_back([&c] {
            SCOPED_TRACE(c.name);
            BoxSeen box = SeeBox();
            EXPECT_EQ(box.text, c.message);
            EXPECT_EQ(box.caption, "Tamsa Edit - FromClipboard()");
            EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"a", "b"}));
            EXPECT_EQ(MarkedLines(), Range(0, 0));
            win::Sys().clipboard.setDesktopForTests(nullptr);
            headless::Press(VK_RETURN);
        });
    }
    RunEditor(steps);
}

// The clipboard's text outlives every window of the program; the layer
// frees it when the program ends, so the check for memory left at exit
// holds after a Copy and a Cut in a dialog's field.
TEST_F(ClipboardCommandsTest, TextCopiedInADialogsFieldIsFreedWhenTheProgramEnds) {
    RunEditor({[] { Command(CMD_OPEN); },
               [] {
                   TypeName("hello");
                   // Shift+Home selects from the end of the typed name back to its start, and
                   // Ctrl+Insert copies the selection.
                   headless::Press(VK_HOME, {VK_SHIFT});
                   headless::Press(VK_INSERT, {VK_CONTROL});
               },
               [] {
                   // Text from a field is not made of lines, so it has no CR LF, just the closing
                   // NUL.
                   EXPECT_EQ(ClipboardBytes(), std::string("hello\0", 6));
                   // End drops the selection, Shift+Left selects the last letter and Shift+Delete
                   // cuts it, so the clipboard's text is replaced once before the program ends.
                   headless::Press(VK_END);
                   headless::Press(VK_LEFT, {VK_SHIFT});
                   headless::Press(VK_DELETE, {VK_SHIFT});
               },
               [] {
                   EXPECT_EQ(ClipboardBytes(), std::string("o\0", 2));
                   headless::Press(VK_ESCAPE);
               }});
}

}  // namespace
