// SPDX-License-Identifier: MIT
// Every key on lines the editing form cannot hold and on a document without
// lines: a 300-character line comes through every key whole, and a caret on
// no line (an empty document, or the row after the last line that a cut
// leaves) gets a line where typing needs one and nothing breaks elsewhere.
#include "core/System.h"
#include "editor/editing/EditingTestSupport.h"
#include "text/LineList.h"
#include "view/View.h"
#include "win/testing/memory.h"

namespace {

using namespace editing_test;
using RobustnessTest = EditorTest;

// Runs tables of cases in the headless editor, mostly three steps to a case: one loads a document
// and puts the caret, one presses the key, one compares the lines, the caret, the line list and
// the screen. The tests collect these steps in a vector, and RunEditor, called last, performs them
// in order. Because the steps run after the loops that built them, they capture their case by
// value. They share the global editor, the beep count and the switch that makes allocations fail,
// so what one step sets lasts into the next.
struct Action {
    const char *name;
    std::function<void()> press;
};

// The list is built on the first call and lives on, so references into it stay good. Its order
// counts where the keys are pressed in turn on one document: x comes first and gives the empty
// document a line.
const std::vector<Action> &EveryKey() {
    static const std::vector<Action> keys = {
        {"x", [] { headless::Type("x"); }},
        {"Backspace", [] { headless::Press(VK_BACK); }},
        {"Tab", [] { headless::Press(VK_TAB); }},
        {"Enter", [] { headless::Press(VK_RETURN); }},
        {"Page Up", [] { headless::Press(VK_PRIOR); }},
        {"Page Down", [] { headless::Press(VK_NEXT); }},
        {"End", [] { headless::Press(VK_END); }},
        {"Home", [] { headless::Press(VK_HOME); }},
        {"Left", [] { headless::Press(VK_LEFT); }},
        {"Up", [] { headless::Press(VK_UP); }},
        {"Right", [] { headless::Press(VK_RIGHT); }},
        {"Down", [] { headless::Press(VK_DOWN); }},
        {"Delete", [] { headless::Press(VK_DELETE); }},
        {"Shift+Up", [] { headless::Press(VK_UP, {VK_SHIFT}); }},
        {"Shift+Down", [] { headless::Press(VK_DOWN, {VK_SHIFT}); }},
        {"Ctrl+End", [] { headless::Press(VK_END, {VK_CONTROL}); }},
        {"Ctrl+Home", [] { headless::Press(VK_HOME, {VK_CONTROL}); }},
    };
    return keys;
}

struct Spot {
    SHORT line, column;
};

TEST_F(RobustnessTest, ALongLineComesThroughEveryKeyWhole) {
    const std::string longLine = Letters(300);
    const Spot spots[] = {{1, 0}, {1, 100}, {1, 255}, {2, 0}, {0, 6}, {0, 3}};
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (SHORT insert : {1, 0})
        for (const Spot &spot : spots)
            for (const Action &key : EveryKey()) {
                std::string name = std::string(insert ? "insert, " : "overwrite, ") + key.name +
                                   " at line " + std::to_string(spot.line) + " column " +
                                   std::to_string(spot.column);
                steps.push_back([=] {
                    LoadLines({"before", longLine, "after"});
                    SetInsertMode(insert);
                    // Column 255 lies outside the 80 columns shown from column 0, so there the
                    // view starts at 200 and the caret stands in cell 55.
                    PutCaret(spot.line, spot.column, 0, spot.column > 200 ? 200 : 0);
                });
                steps.push_back([=] { key.press(); });
                // Enter in insert mode breaks the long line at the caret.
                const bool split = insert && std::string(key.name) == "Enter" && spot.line == 1 &&
                                   spot.column > 0;
                // Enter at column 0 leaves the long line in one piece, as does Enter in overwrite
                // mode, so these take the same check as the other keys. A split has two pieces to
                // put together first.
                steps.push_back([=] {
                    std::vector<std::string> lines = DocumentLines();
                    if (split) {
                        // The lines are "before", two pieces and "after". The assertion leaves the
                        // step when the count differs, since the indexing and the erase below need
                        // all four.
                        ASSERT_EQ(lines.size(), 4u) << name;
                        EXPECT_EQ(lines[1] + lines[2], longLine) << name;
                        // The two pieces, 100 and 200 characters for a caret at column 100, give
                        // way to the whole line, so that the checks below hold for split and
                        // unsplit documents alike.
                        lines.erase(lines.begin() + 1, lines.begin() + 3);
                        lines.insert(lines.begin() + 1, longLine);
                    }
                    EXPECT_EQ(std::count(lines.begin(), lines.end(), longLine), 1) << name;
                    for (const std::string &line : lines)
                        if (line != longLine) {
                            EXPECT_LE(line.size(), 255u) << name;
                        }
                    ExpectListWhole(name);
                    EXPECT_TRUE(ViewShowsDocument()) << name;
                });
            }
    RunEditor(steps);
}

// The keys that would change the long line are refused with a beep and
// change nothing; the caret keys move over it, End to column 255.
TEST_F(RobustnessTest, EditsOfALongLineAreRefusedWithABeep) {
    // caretLine and caretColumn are where the caret must be after the key. In each case that is
    // where it started, also for the two joins that begin on a neighbouring line.
    struct Refusal {
        const char *name;
        SHORT insert, line, column;
        std::function<void()> press;
        SHORT caretLine, caretColumn;
    };
    const Refusal cases[] = {
        {"typing", 1, 1, 10, [] { headless::TextInput('x'); }, 1, 10},
        {"overwriting", 0, 1, 10, [] { headless::TextInput('x'); }, 1, 10},
        {"Delete", 1, 1, 10, [] { headless::Press(VK_DELETE); }, 1, 10},
        {"Backspace", 1, 1, 10, [] { headless::Press(VK_BACK); }, 1, 10},
        {"overwrite Backspace", 0, 1, 10, [] { headless::Press(VK_BACK); }, 1, 10},
        {"Backspace joining onto it", 1, 2, 0, [] { headless::Press(VK_BACK); }, 2, 0},
        {"Delete joining it on", 1, 0, 6, [] { headless::Press(VK_DELETE); }, 0, 6},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const Refusal &c : cases) {
        steps.push_back([c] {
            LoadLines({"before", Letters(300), "after"});
            SetInsertMode(c.insert);
            PutCaret(c.line, c.column);
            // Cleared after the set-up, so that a beep found later comes from this case's key and
            // not from an earlier refusal.
            win::Sys().beepCount = 0;
            editor.document.modified = 0;
        });
        steps.push_back([c] { c.press(); });
        steps.push_back([c] {
            EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"before", Letters(300), "after"}))
                << c.name;
            EXPECT_EQ(editor.document.currentIndex, c.caretLine) << c.name;
            EXPECT_EQ(editor.view.caretColumn, c.caretColumn) << c.name;
            EXPECT_GE(headless::Beeps(), 1) << c.name;
        });
    }
    steps.push_back([] {
        LoadLines({"before", Letters(300), "after"});
        PutCaret(1, 10);
        headless::Press(VK_END);
    });
    steps.push_back([] {
        EXPECT_EQ(editor.view.caretColumn, 255);
        // The view moves just far enough to hold the caret in its last whole cell: 255 - 80 + 1 =
        // 176.
        EXPECT_EQ(editor.view.leftColumn, 176);
        EXPECT_TRUE(ViewShowsDocument());
        PutCaret(2, 0);
        // Left from column 0 goes to the end of the line above. That line has 300 characters, but
        // the caret stops at 255, as with End.
        headless::Press(VK_LEFT);
    });
    steps.push_back([] {
        EXPECT_EQ(editor.document.currentIndex, 1);
        EXPECT_EQ(editor.view.caretColumn, 255);
    });
    RunEditor(steps);
}

struct EmptyCase {
    const char *name;
    SHORT insert;
    std::vector<std::string> lines;  // the caret on the row after the last line
    std::function<void()> press;
    std::vector<std::string> result;
    SHORT caretLine, caretColumn;
};

TEST_F(RobustnessTest, ACaretOnNoLineGetsOneWhereTypingNeedsIt) {
    auto key = [](WORD vk) { return [vk] { headless::Press(vk); }; };
    const std::vector<std::string> none, two{"a", "bc"};
    // A key that types gets a line first and then acts on it. In insert mode Enter splits that new
    // line, which gives two empty lines with the caret on the second; in overwrite mode there is
    // just the one. Tab types five spaces in insert mode, but in overwrite mode it moves the caret
    // to column 5 over an empty line. Keys that move or delete add no line.
    const EmptyCase cases[] = {
        {"typing into no lines", 1, none, [] { headless::Type("x"); }, {"x"}, 0, 1},
        {"overwriting into no lines", 0, none, [] { headless::Type("x"); }, {"x"}, 0, 1},
        {"Enter in no lines", 1, none, key(VK_RETURN), {"", ""}, 1, 0},
        {"overwrite Enter in no lines", 0, none, key(VK_RETURN), {""}, 0, 0},
        {"Tab in no lines", 1, none, key(VK_TAB), {"     "}, 0, 5},
        {"overwrite Tab in no lines", 0, none, key(VK_TAB), {""}, 0, 5},
        {"End in no lines", 1, none, key(VK_END), none, 0, 0},
        {"Delete in no lines", 1, none, key(VK_DELETE), none, 0, 0},
        {"Backspace in no lines", 1, none, key(VK_BACK), none, 0, 0},
        {"Shift+Up in no lines", 1, none, [] { headless::Press(VK_UP, {VK_SHIFT}); }, none, 0, 0},
        {"typing below the last line", 1, two, [] { headless::Type("x"); }, {"a", "bc", "x"}, 2, 1},
        {"Enter below the last line", 1, two, key(VK_RETURN), {"a", "bc", "", ""}, 3, 0},
        {"Up from below the last line", 1, two, key(VK_UP), two, 1, 0},
        {"Left from below the last line", 1, two, key(VK_LEFT), two, 1, 2},
        {"Delete below the last line", 1, two, key(VK_DELETE), two, 2, 0},
        {"Backspace below the last line", 1, two, key(VK_BACK), two, 2, 0},
        {"End below the last line", 1, two, key(VK_END), two, 2, 0},
        {"Ctrl+End below the last line", 1, two, [] { headless::Press(VK_END, {VK_CONTROL}); }, two,
         1, 2},
        {"Ctrl+Home below the last line", 1, two, [] { headless::Press(VK_HOME, {VK_CONTROL}); },
         two, 0, 0},
        {"Shift+Up below the last line", 1, two, [] { headless::Press(VK_UP, {VK_SHIFT}); }, two, 1,
         0},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const EmptyCase &c : cases) {
        steps.push_back([c] {
            LoadLines(c.lines);
            SetInsertMode(c.insert);
            // Lines count from 0, so the index lineCount is the row after the last line: 2 for the
            // two-line document, 0 for the empty one. currentLine has to agree with it, and takes
            // tailNode where there is no line. PlaceCaret follows once both are set.
            editor.document.currentLine = editor.document.tailNode;
            editor.document.currentIndex = editor.document.lineCount;
            PlaceCaret();
        });
        steps.push_back([c] { c.press(); });
        steps.push_back([c] {
            EXPECT_EQ(DocumentLines(), c.result) << c.name;
            EXPECT_EQ(editor.document.currentIndex, c.caretLine) << c.name;
            EXPECT_EQ(editor.view.caretColumn, c.caretColumn) << c.name;
            EXPECT_EQ(MarkedLines(), std::vector<int>{}) << c.name;
            ExpectListWhole(c.name);
            EXPECT_TRUE(ViewShowsDocument()) << c.name;
        });
    }
    // Every key, one after the other, from a document without lines.
    steps.push_back([] { LoadLines({}); });
    // The document is not loaded again between these 34 keys, so each meets what the ones before
    // it left. Its text depends on the whole run, so the check is that the line list is still
    // whole.
    for (SHORT insert : {0, 1})
        for (const Action &key : EveryKey()) {
            steps.push_back([=] {
                if (insert) SetInsertMode(1);
                key.press();
            });
            steps.push_back([=] { ExpectListWhole(std::string("in sequence: ") + key.name); });
        }
    RunEditor(steps);
}

// A line given to a caret on no line is a change even when the key then
// types nothing: an overwrite Tab at column 255 only beeps.
TEST_F(RobustnessTest, ALineGivenToTheCaretMarksTheDocumentModified) {
    RunEditor({[] {
                   ResizeClientTo(640, 400);
                   LoadLines({"a"});
                   SetInsertMode(0);
                   editor.document.currentLine = editor.document.tailNode;
                   editor.document.currentIndex = editor.document.lineCount;
                   editor.view.caretColumn = 255;
                   editor.document.modified = 0;
               },
               [] { headless::Press(VK_TAB); },
               [] {
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"a", ""}));
                   EXPECT_EQ(editor.document.modified, 1);
               }});
}

// Each edit asks for memory before it changes anything: the editing form
// of a compact line, a new line. Refused, the key beeps and nothing moves.
TEST_F(RobustnessTest, EditsThatFindNoMemoryAreRefusedWithABeep) {
    // No expected result is needed: a refused edit leaves the lines and the column as they were,
    // so the starting values are also what the check compares with.
    struct Shortage {
        const char *name;
        SHORT insert;
        std::vector<std::string> lines;
        SHORT line, column;
        std::function<void()> press;
    };
    auto key = [](WORD vk) { return [vk] { headless::Press(vk); }; };
    const Shortage cases[] = {
        {"typing", 1, {"abc", "def"}, 0, 1, [] { headless::TextInput('x'); }},
        {"overwriting", 0, {"abc", "def"}, 0, 1, [] { headless::TextInput('x'); }},
        {"typing into no lines", 1, {}, 0, 0, [] { headless::TextInput('x'); }},
        {"Delete", 1, {"abc", "def"}, 0, 1, key(VK_DELETE)},
        {"Delete joining", 1, {"abc", "def"}, 0, 3, key(VK_DELETE)},
        {"Backspace", 1, {"abc", "def"}, 0, 2, key(VK_BACK)},
        {"overwrite Backspace", 0, {"abc", "def"}, 0, 2, key(VK_BACK)},
        {"Enter splitting", 1, {"abc", "def"}, 0, 1, key(VK_RETURN)},
        {"Enter at column 0", 1, {"abc", "def"}, 1, 0, key(VK_RETURN)},
        {"Enter at the end", 1, {"abc", "def"}, 1, 3, key(VK_RETURN)},
        {"Tab in no lines", 0, {}, 0, 0, key(VK_TAB)},
    };
    std::vector<std::function<void()>> steps;
    for (const Shortage &c : cases) {
        steps.push_back([c] {
            LoadLines(c.lines);
            SetInsertMode(c.insert);
            if (!c.lines.empty()) PutCaret(c.line, c.column);
        });
        steps.push_back([c] {
            win::Sys().beepCount = 0;
            // Armed just before the key and not in the set-up, where loading the lines would meet
            // the shortage instead of the edit.
            MemoryTestFailAllocation(1);
            c.press();
        });
        steps.push_back([c] {
            // Lifted before anything else, so that the checks and the loading of the next case
            // find memory again.
            MemoryTestFailAllocation(0);
            EXPECT_EQ(DocumentLines(), c.lines) << c.name;
            EXPECT_EQ(editor.view.caretColumn, c.column) << c.name;
            EXPECT_GE(headless::Beeps(), 1) << c.name;
            ExpectListWhole(c.name);
            EXPECT_TRUE(ViewShowsDocument()) << c.name;
        });
    }
    RunEditor(steps);
}

}  // namespace
