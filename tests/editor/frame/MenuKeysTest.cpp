// SPDX-License-Identifier: MIT
// Keys that choose from a menu or answer a dialog reach nothing else.
#include "FrameTestSupport.h"
#include "frame/Commands.h"

namespace {

using MenuKeysTest = EditorTest;

// Picks a menu item, closes the About box and cancels the File Open dialog by keyboard, checking
// after each that the document is untouched. The checks sit in the step after the presses, so the
// editor has handled the keys by then.
TEST_F(MenuKeysTest, KeysThatChooseOrCloseTypeNothing) {
    RunEditor({[] {
                   headless::Press('C', {VK_MENU});
                   headless::Press(VK_DOWN);  // Overwrite
                   headless::Press(VK_RETURN);
               },
               [] {
                   // Overwrite mode shows that the menu took the keys; without this, an Enter that
                   // simply got lost would pass the checks below.
                   EXPECT_EQ(editor.frame.insertMode, 0);
                   EXPECT_EQ(editor.document.modified, 0) << "the Enter reached the document";
                   EXPECT_EQ(editing_test::LineAt(0), "");
                   headless::Press('F', {VK_MENU});
                   headless::Press('B');  // About
               },
               [] { headless::Press(VK_RETURN); },
               [] {
                   EXPECT_EQ(editor.document.modified, 0)
                       << "the About box's Enter reached the document";
                   // Catches an Enter that only moved the caret down and so left the modified flag
                   // alone.
                   EXPECT_EQ(editor.document.currentIndex, 0);
                   headless::Press(VK_F3, {VK_SHIFT});  // the File Open dialog
               },
               [] { headless::Press(VK_ESCAPE); },
               [] {
                   EXPECT_EQ(editor.document.modified, 0)
                       << "the dialog's Escape reached the document";
                   EXPECT_EQ(editing_test::LineAt(0), "");
               }});
}

}  // namespace
