// SPDX-License-Identifier: MIT
// The primary selection: the marked block is offered there once marking
// ends (Shift let go, or the focus gone) and after a paste, without
// touching the clipboard; a middle click pastes its text above the line
// clicked, as Paste does, with Paste's refusals.
#include "core/System.h"
#include "editor/blocks/BlockTestSupport.h"
#include "editor/files/FileCommandTestSupport.h"
#include "editor/frame/FrameTestSupport.h"
#include "files/TextFile.h"
#include "text/LineList.h"

namespace {

using namespace block_test;
using editing_test::ClientOrigin;
using editing_test::LineAt;
using editing_test::LoadLines;
using editing_test::MarkedLines;
using editing_test::PutCaret;
using PrimarySelectionTest = EditorTest;

// The selection's text as a paste would take it; "<none>" when it gives none.
std::string PrimaryText() {
    HGLOBAL block = GetPrimarySelection(CF_TEXT);
    if (!block) return "<none>";
    std::string text(static_cast<const char *>(GlobalLock(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return text;
}

// A middle click on the text's row `row` (16 pixels a row).
void MiddleClickRow(int row) {
    int x = 0, y = 0;
    ClientOrigin(editor.frame.mainWindow, &x, &y);
    headless::MiddleClick(x + 4, y + row * 16 + 8);
}

TEST_F(PrimarySelectionTest, TheBlockIsOfferedWhenMarkingEndsAndAfterAPaste) {
    RunEditor({[] {
                   LoadLines({"ab", "cd", "ef", "gh"});
                   PutClipboardBytes(CfText({"clip"}));
                   headless::KeyDown(VK_SHIFT);
                   headless::Press(VK_DOWN);
                   headless::Press(VK_DOWN);
               },
               [] {
                   // Not while Shift is held: the block may grow yet.
                   EXPECT_EQ(PrimaryText(), "<none>");
                   headless::KeyUp(VK_SHIFT);
               },
               [] {
                   EXPECT_EQ(PrimaryText(), "ab\r\ncd\r\n");
                   EXPECT_EQ(ClipboardBytes(), CfText({"clip"}));
                   // The focus leaving ends marking as well.
                   headless::KeyDown(VK_SHIFT);
                   headless::Press(VK_DOWN);
               },
               [] { SetFocus(editor.frame.positionWindow); },
               [] {
                   EXPECT_EQ(PrimaryText(), "ab\r\ncd\r\nef\r\n");
                   headless::KeyUp(VK_SHIFT);
                   SetFocus(editor.frame.mainWindow);
                   Press({kPaste});
               },
               [] {
                   EXPECT_EQ(MarkedLines(), std::vector<int>{3});
                   EXPECT_EQ(PrimaryText(), "clip\r\n");
                   EXPECT_EQ(ClipboardBytes(), CfText({"clip"}));
               }});
}

// A short document stays in view from its first line, the pasted lines
// with it, as after Paste.
TEST_F(PrimarySelectionTest, AMiddleClickOnTheTopRowKeepsTheShortDocumentInView) {
    RunEditor({[] {
                   LoadLines(Numbered(3));
                   SetPrimarySelection(CF_TEXT, "p1\r\np2\r\n");
                   MiddleClickRow(0);
               },
               [] {
                   EXPECT_EQ(editor.document.lineCount, 5);
                   EXPECT_EQ(editor.document.currentIndex, 2);
                   EXPECT_EQ(editor.view.topLine, 0);
               }});
}

TEST_F(PrimarySelectionTest, AMiddleClickPastesAboveTheClickedLine) {
    static int beeps;
    RunEditor({[] {
                   LoadLines(Numbered(4));
                   PutCaret(0, 3);
                   SetPrimarySelection(CF_TEXT, "p1\r\np2\r\n");
                   PutClipboardBytes(CfText({"clip"}));
                   MiddleClickRow(2);
               },
               [] {
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"line 0", "line 1", "p1",
                                                                        "p2", "line 2", "line 3"}));
                   EXPECT_EQ(MarkedLines(), (std::vector<int>{2, 3}));
                   EXPECT_EQ(LineAt(editor.document.currentIndex), "line 2");  // the line clicked
                   EXPECT_EQ(editor.document.modified, 1);
                   EXPECT_EQ(ClipboardBytes(), CfText({"clip"}));
                   // Below the last line nothing is pasted.
                   editor.document.modified = 0;
                   beeps = headless::Beeps();
                   MiddleClickRow(10);
               },
               [] {
                   EXPECT_EQ(editor.document.lineCount, 6);
                   EXPECT_EQ(editor.document.modified, 0);
                   EXPECT_EQ(headless::Beeps(), beeps);
                   // A selection without a line end pastes nothing; one
                   // without text beeps.
                   SetPrimarySelection(CF_TEXT, "word");
                   MiddleClickRow(0);
               },
               [] {
                   EXPECT_EQ(headless::Beeps(), beeps);
                   SetPrimarySelection(CF_TEXT, "");
                   MiddleClickRow(0);
               },
               [] {
                   EXPECT_EQ(editor.document.lineCount, 6);
                   EXPECT_EQ(editor.document.modified, 0);
                   EXPECT_EQ(headless::Beeps(), beeps + 1);
                   SetPrimarySelection(
                       CF_TEXT, CfText({"x", std::string(kMaxFileLineChars + 1, 'x')}).c_str());
                   MiddleClickRow(0);
               },
               [] {
                   BoxSeen box = SeeBox();
                   EXPECT_EQ(box.text, "A line is too long to be pasted");
                   EXPECT_EQ(editor.document.lineCount, 6);
                   headless::Press(VK_RETURN);
               }});
}

}  // namespace
