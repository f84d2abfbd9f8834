// SPDX-License-Identifier: MIT
// Undo and Redo through the real message loop: each kind of step taken
// back and put back with its text, caret, block and view; the menu's two
// items; the history's budget; and an edit whose record finds no memory.
#include <fstream>

#include "editor/editing/EditingTestSupport.h"
#include "editor/files/FileCommandTestSupport.h"
#include "editor/frame/FrameTestSupport.h"
#include "editor/search/SearchTestSupport.h"
#include "frame/Commands.h"
#include "text/History.h"
#include "win/testing/memory.h"

namespace {

using namespace editing_test;
using Steps = std::vector<std::function<void()>>;
using UndoTest = EditorTest;

void PressUndo() {
    headless::Press('Z', {VK_CONTROL});
}
void PressRedo() {
    headless::Press('Y', {VK_CONTROL});
}
void Type(const char *text) {
    headless::Type(text);
}
void Key(WORD vk, std::initializer_list<WORD> modifiers = {}) {
    headless::Press(vk, modifiers);
}

// What Undo and Redo must give back.
struct Seen {
    std::vector<std::string> lines;
    SHORT line, column;
    std::vector<int> marked;
    bool operator==(const Seen &) const = default;
};
std::ostream &operator<<(std::ostream &out, const Seen &s) {
    out << s.lines.size() << " lines, caret " << s.line << ":" << s.column << ", marked";
    for (int i : s.marked) out << " " << i;
    return out;
}

Seen SeeNow(const std::vector<std::string> &lines) {
    return {lines, editor.document.currentIndex, editor.view.caretColumn,
            editor.block.blockMarked ? MarkedLines() : std::vector<int>{}};
}

// The caret's cell lies in the view, which shows the document.
void ExpectCaretShown(const std::string &trace) {
    EXPECT_GE(editor.document.currentIndex, editor.view.topLine) << trace;
    EXPECT_LT(editor.document.currentIndex, editor.view.topLine + editor.frame.visibleRows)
        << trace;
    EXPECT_GE(editor.view.caretColumn, editor.view.leftColumn) << trace;
    EXPECT_LT(editor.view.caretColumn, editor.view.leftColumn + editor.frame.visibleColumns)
        << trace;
    EXPECT_TRUE(ViewShowsDocument()) << trace;
    headless::CaretInfo caret = headless::Caret();
    EXPECT_EQ(caret.x, (editor.view.caretColumn - editor.view.leftColumn) * 8) << trace;
    EXPECT_EQ(caret.y, (editor.document.currentIndex - editor.view.topLine) * 16) << trace;
}

std::vector<std::string> Numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

std::string loadPath;  // the file Block Load reads

TEST_F(UndoTest, EachKindOfStepIsTakenBackAndPutBackWithCaretBlockAndView) {
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        SHORT line, column, top;
        Steps setup;  // a step each, before the step under test
        Steps act;    // what makes the one step
        Steps after;  // moves that follow it and end it
    };
    loadPath = configHome_ + "/load.txt";
    std::ofstream(loadPath, std::ios::binary) << "loaded\r\n" << Letters(300) << "\r\n";
    static const std::string with = "XYZ";
    const std::vector<Case> cases = {
        {"a run of typing", {"abc", "def"}, 0, 1, 0, {}, {[] { Type("xyz"); }}, {}},
        {"typing past the end", {"abc"}, 0, 9, 0, {}, {[] { Type("q"); }}, {}},
        {"typing far down, the view moved away since",
         Numbered(80),
         60,
         2,
         50,
         {},
         {[] { Type("zz"); }},
         {[] { Key(VK_HOME, {VK_CONTROL}); }}},
        {"Backspace run joining lines",
         {"ab", "cd"},
         1,
         1,
         0,
         {},
         {[] {
             Key(VK_BACK);
             Key(VK_BACK);
             Key(VK_BACK);
         }},
         {}},
        {"Delete run joining the next line",
         {"abc", "de"},
         0,
         2,
         0,
         {},
         {[] {
             Key(VK_DELETE);
             Key(VK_DELETE);
         }},
         {[] { Key(VK_DOWN); }}},
        {"Enter with its indentation",
         {"    abcdef"},
         0,
         7,
         0,
         {[] { Key(VK_F8, {VK_SHIFT}); }},
         {[] { Key(VK_RETURN); }},
         {}},
        {"Tab", {"abc"}, 0, 1, 0, {}, {[] { Key(VK_TAB); }}, {}},
        {"Cut of a long line and a lone CR",
         {"a\rb", Letters(300), "c"},
         0,
         0,
         0,
         {[] {
             Key(VK_DOWN, {VK_SHIFT});
             Key(VK_DOWN, {VK_SHIFT});
         }},
         {[] { Key(VK_DELETE); }},
         {}},
        {"Paste",
         Numbered(6),
         1,
         0,
         0,
         {[] {
             Key(VK_DOWN, {VK_SHIFT});
             Key(VK_INSERT, {VK_CONTROL});
             Key(VK_DOWN);
             Key(VK_DOWN);
         }},
         {[] { Key(VK_INSERT, {VK_SHIFT}); }},
         {}},
        {"Move",
         Numbered(6),
         1,
         3,
         0,
         {[] {
             Key(VK_DOWN, {VK_SHIFT});
             Key(VK_DOWN, {VK_SHIFT});
             Key(VK_DOWN);
         }},
         {[] { Key(VK_F10); }},
         {}},
        {"Duplicate",
         Numbered(6),
         4,
         0,
         0,
         {[] { Key(VK_UP, {VK_SHIFT}); }},
         {[] { Key(VK_F9); }},
         {}},
        {"Block Load",
         {"one", "two"},
         0,
         2,
         0,
         {},
         {[] { Key(VK_F2, {VK_SHIFT}); }, [] { EnterName(loadPath); }},
         {}},
        {"Change",
         {"abc", "abc"},
         0,
         0,
         0,
         {},
         {[] { Key(VK_F5, {VK_SHIFT}); },
          [] {
              search_test::TypeSearchTexts("b", &with);
              Key(VK_RETURN);
          }},
         {}},
    };
    Steps steps{[] { ResizeClientTo(640, 400); }};
    auto before = std::make_shared<Seen>(), after = std::make_shared<Seen>();
    auto changes = std::make_shared<DWORD>();  // the recovery copy follows the count
    for (const Case &c : cases) {
        steps.push_back([&c] {
            LoadLines(c.lines);
            editor.frame.autoIndent = 0;
            PutCaret(c.line, c.column, c.top);
        });
        for (const auto &step : c.setup) steps.push_back(step);
        steps.push_back([&c, before] { *before = SeeNow(DocumentLines()); });
        for (const auto &step : c.act) steps.push_back(step);
        steps.push_back([&c, after] {
            *after = SeeNow(DocumentLines());
            EXPECT_NE(after->lines, c.lines) << c.name << ": the step changed nothing";
        });
        for (const auto &step : c.after) steps.push_back(step);
        steps.push_back([changes] {
            *changes = editor.document.changes;
            PressUndo();
        });
        steps.push_back([&c, before, changes] {
            EXPECT_EQ(SeeNow(DocumentLines()), *before) << c.name << ": undone";
            EXPECT_GT(editor.document.changes, *changes)
                << c.name << ": Undo not counted as a change";
            EXPECT_FALSE(CanUndo()) << c.name << ": more than one step";
            EXPECT_EQ(editor.document.modified, 0) << c.name;
            ExpectCaretShown(std::string(c.name) + ": undone");
            PressRedo();
        });
        steps.push_back([&c, after] {
            EXPECT_EQ(SeeNow(DocumentLines()), *after) << c.name << ": redone";
            EXPECT_FALSE(CanRedo()) << c.name;
            EXPECT_EQ(editor.document.modified, 1) << c.name;
            ExpectCaretShown(std::string(c.name) + ": redone");
            Key(VK_DELETE, {VK_SHIFT});  // nothing marked into the next case
        });
    }
    RunEditor(steps);
}

// Undo and Redo are grayed exactly when there is nothing to take back or
// put back; a new change after Undo leaves nothing to redo.
TEST_F(UndoTest, TheMenuGraysUndoAndRedoWhenThereIsNothingToDo) {
    struct Stage {
        Steps keys;
        bool undo, redo;
    };
    const std::vector<Stage> stages = {
        {{}, false, false},
        {{[] { Type("ab"); }}, true, false},
        {{PressUndo}, false, true},
        {{PressRedo}, true, false},
        {{PressUndo, [] { Type("c"); }}, true, false},
        {{PressUndo, PressUndo}, false, true},  // the second one beeps
    };
    Steps steps{[] { LoadLines({"one"}); }};
    for (const Stage &s : stages) {
        for (const auto &key : s.keys) steps.push_back(key);
        steps.push_back([] { Key('E', {VK_MENU}); });
        steps.push_back([&s] {
            EXPECT_EQ(Grayed(1, CMD_UNDO), !s.undo);
            EXPECT_EQ(Grayed(1, CMD_REDO), !s.redo);
            Key(VK_ESCAPE);
            Key(VK_ESCAPE);
        });
    }
    RunEditor(steps);
}

// Past the budget the oldest steps go; the edits stay, and what is left
// can still be taken back, the saved state no more.
TEST_F(UndoTest, PastItsBudgetTheHistoryDropsItsOldestSteps) {
    RunEditor({[] {
                   LoadLines(Numbered(40));
                   SetHistoryBudget(8 * 1024);
                   for (int i = 0; i < 40; ++i) {
                       Key(VK_HOME);
                       Type("x");
                       Key(VK_DOWN);
                   }
               },
               [] {
                   EXPECT_LE(HistoryBytes(), 8u * 1024 + 1024);
                   int undone = 0;
                   while (CanUndo() && undone < 100) {
                       SendMessage(editor.frame.mainWindow, WM_COMMAND, CMD_UNDO, 0);
                       undone++;
                   }
                   EXPECT_GT(undone, 0);
                   EXPECT_LT(undone, 40);
                   std::vector<std::string> lines = DocumentLines();
                   for (int i = 0; i < 40; ++i)
                       EXPECT_EQ(lines[i], (i < 40 - undone ? "x" : "") + Numbered(40)[i]) << i;
                   EXPECT_EQ(editor.document.modified, 1);  // the state as loaded is gone
                   SetHistoryBudget(kHistoryBudgetBytes);
               }});
}

// A step that finds no memory for its record takes what the oldest steps
// hold; with none to be had at all the history is cut and the edit still
// happens. An Undo whose own memory fails says so and changes nothing.
TEST_F(UndoTest, AnEditWhoseRecordFindsNoMemoryStillHappens) {
    RunEditor({[] {
                   LoadLines({"abc"});
                   Type("x");  // the line takes its editing form
                   Key(VK_RIGHT);
               },
               [] {
                   MemoryTestFailAllocation(1);  // the new step's block, once
                   Type("y");
                   Key(VK_RIGHT);
               },
               [] {
                   EXPECT_EQ(DocumentLines(), std::vector<std::string>{"xaybc"});
                   EXPECT_EQ(HistoryHandles(), 1u) << "the oldest step gave way";
                   MemoryTestFailAllocationsAfter(0);  // none at all
                   Type("z");
               },
               [] {
                   MemoryTestFailAllocationsAfter(-1);
                   EXPECT_EQ(DocumentLines(), std::vector<std::string>{"xaybzc"});
                   EXPECT_FALSE(CanUndo());
                   EXPECT_EQ(editor.document.modified, 1);
                   Type("w");
               },
               [] {
                   EXPECT_TRUE(CanUndo());
                   MemoryTestFailAllocation(1);  // Undo's record of what it replaces
                   PressUndo();
               },
               [] {
                   MemoryTestFailAllocation(0);
                   EXPECT_EQ(SeeBox().text, "Out of Memory");
                   headless::Press(VK_RETURN);
               },
               [] {
                   EXPECT_EQ(DocumentLines(), std::vector<std::string>{"xaybzwc"});
                   EXPECT_TRUE(CanUndo());
                   PressUndo();
               },
               [] {
                   EXPECT_EQ(DocumentLines(), std::vector<std::string>{"xaybzc"});
                   EXPECT_EQ(editor.document.modified, 1);  // the state as loaded is gone
               }});
}

}  // namespace
