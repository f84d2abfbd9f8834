// SPDX-License-Identifier: MIT
// The Find and Change dialogs through the real program: what they show,
// the 80-character fields, OK refused while a field is empty, the check
// boxes shared by both and kept across New and Open, and Cancel (Escape or
// its button) leaving the document, the caret, the view and every search
// field as they were.
#include <memory>

#include "EditorState.h"
#include "editor/search/SearchTestSupport.h"
#include "frame/Commands.h"

namespace {

using namespace search_test;
using editing_test::LoadLines;
using editing_test::PutCaret;

using SearchDialogTest = FileCommandTest;

// Four openings of the two dialogs in one run, each building on the text the one before it stored.
// The results are kept in locals and most are compared once the editor has ended; RunEditor
// returns only then, so the steps may capture them by reference.
TEST_F(SearchDialogTest, TheFieldsHoldEightyCharactersAndRefuseToBeEmpty) {
    const std::string eighty(80, 'f');
    std::string shown;
    int beeps = 0, beepsAtLimit = 0, beepsAtEmpty = 0, beepsAtEmptyChange = 0;
    bool openAfterEmpty = false, openAfterEmptyChange = false;
    RunEditor({[&] {
                   LoadLines({"x " + eighty + "g"});
                   PressFind();
               },
               [&] {
                   // The beeps are a running total, so each check takes the count first and
                   // subtracts it in the following step.
                   beeps = headless::Beeps();
                   headless::Type(eighty + "g");
               },
               [&] {
                   beepsAtLimit = headless::Beeps() - beeps;
                   shown = ItemText(ActiveBox(), 401);
                   headless::Press(VK_RETURN);
               },
               [&] {
                   // The match starts at column 2 and is 80 long, so the caret ends at 82. Had the
                   // field taken the "g" too, the search would have matched 81 characters and
                   // ended at 83.
                   EXPECT_EQ(CaretNow(), (Where{0, 82}));
                   EXPECT_STREQ(editor.search.findText, eighty.c_str());
                   PressFind();
               },
               [&] {
                   EXPECT_EQ(ItemText(ActiveBox(), 401), eighty) << "the last text is shown again";
                   beeps = headless::Beeps();
                   // The field opened with the last text in it, so it has to be emptied before
                   // Enter can be refused.
                   TypeSearchTexts("");
                   headless::Press(VK_RETURN);
               },
               [&] {
                   beepsAtEmpty = headless::Beeps() - beeps;
                   // Read before Escape, which would close the dialog in either case.
                   openAfterEmpty = ActiveBox() != 0;
                   headless::Press(VK_ESCAPE);
                   PressChange();
               },
               [&] {
                   // Only Find has been accepted so far, so there is no earlier replacement to
                   // show.
                   EXPECT_EQ(ItemText(ActiveBox(), 402), "");
                   beeps = headless::Beeps();
                   headless::Type("abc");
                   headless::Press(VK_RETURN);  // the replacement is still empty
               },
               [&] {
                   beepsAtEmptyChange = headless::Beeps() - beeps;
                   openAfterEmptyChange = ActiveBox() != 0;
                   headless::Press(VK_TAB);
                   headless::Type(eighty + "h");
                   headless::Press(VK_ESCAPE);
               }});
    EXPECT_EQ(shown, eighty);
    EXPECT_EQ(beepsAtLimit, 1) << "the 81st character is refused";
    EXPECT_EQ(beepsAtEmpty, 1);
    EXPECT_TRUE(openAfterEmpty);
    EXPECT_EQ(beepsAtEmptyChange, 1);
    EXPECT_TRUE(openAfterEmptyChange);
}

// The flags as the dialog on the screen shows them: Global, Ignore Case.
using Boxes = std::pair<int, int>;
// Reads the dialog that is open at the moment, so it belongs in a step after the one that opened
// it or clicked its boxes.
Boxes BoxesShown() {
    return {BoxChecked(403), BoxChecked(404)};
}

// Find sets both flags and clears one again, Change sets it back, and then New and Open each
// replace the document. Each look at the boxes is a step of its own and adds one pair to seen.
TEST_F(SearchDialogTest, TheCheckBoxesAreSharedAndOutliveTheDocument) {
    WriteFile(Tree("other.txt"), "other\r\n");
    std::vector<Boxes> seen;
    auto see = [&] { seen.push_back(BoxesShown()); };
    // A click moves the focus to the box: the texts are typed first.
    Steps steps = {[] { PressFind(); },
                   [&] {
                       see();
                       TypeSearchTexts("zz");
                       ClickItem(403);
                       ClickItem(404);
                   },
                   [&] {
                       see();
                       ClickItem(404);
                       ClickItem(IDOK);
                   },
                   [] { PressChange(); },
                   [&] {
                       see();
                       std::string to = "yy";
                       TypeSearchTexts("zz", &to);
                       ClickItem(404);
                   },
                   [&] {
                       see();
                       ClickItem(IDOK);
                   },
                   [] { Command(CMD_NEW); },
                   [] { PressChange(); },
                   [&] {
                       see();
                       headless::Press(VK_RETURN);
                   }};
    Append(steps, OpenSteps("other.txt"));
    Append(steps, {[] { PressFind(); },
                   [&] {
                       see();
                       // Nothing is typed here: the field still holds "zz" from before, and an
                       // empty one would keep the dialog open and fail the next step.
                       headless::Press(VK_RETURN);
                   },
                   [] { EXPECT_EQ(ActiveBox(), 0); }});
    RunEditor(steps);
    // In order: Find as first opened; after both clicks; Change showing what Find's OK stored,
    // with Ignore Case cleared again; Change after its own click; Change after New; Find after
    // Open.
    EXPECT_EQ(seen, (std::vector<Boxes>{{0, 0}, {1, 1}, {1, 0}, {1, 1}, {1, 1}, {1, 1}}));
    EXPECT_EQ(editor.search.searchFromTop, 1);
    EXPECT_EQ(editor.search.ignoreCase, 1);
}

// Everything a cancelled dialog could have touched.
struct Everything {
    std::vector<std::string> lines;
    Where caret;
    SHORT topLine, leftColumn, modified, lastSearch, searchFromTop, ignoreCase;
    std::string findText, changeText;
    // The defaulted comparison takes in each member, so a field added here is compared without
    // further work, but SeeEverything has to fill it.
    bool operator==(const Everything &) const = default;
};

// The values are given by position and must keep the order of the members. The two texts become
// strings of their own, so a later change to the editor's fields does not alter a state already
// taken.
Everything SeeEverything() {
    return {Lines(),
            CaretNow(),
            editor.view.topLine,
            editor.view.leftColumn,
            editor.document.modified,
            editor.search.lastSearch,
            editor.search.searchFromTop,
            editor.search.ignoreCase,
            editor.search.findText,
            editor.search.changeText};
}

// Each way of cancelling, after texts were typed, both boxes clicked and
// (in the second and fourth) an OK refused for an empty field.
TEST_F(SearchDialogTest, CancelLeavesEverythingAsItWas) {
    // The four ways cover both dialogs, each closed once by Escape and once by its button, and
    // each once with a refused OK before it.
    struct Way {
        const char *name;
        bool change;
        bool refuseFirst;
        bool byButton;
    };
    const Way ways[] = {{"Find, Escape", false, false, false},
                        {"Find, refused OK, Cancel", false, true, true},
                        {"Change, Cancel", true, false, true},
                        {"Change, refused OK, Escape", true, true, false}};
    Everything before, after;
    Steps steps = {[] {
                       LoadLines({"ab ab ab", "ab"});
                       // The caret is at the second "ab", so the one Change gives "ab x ab" and
                       // leaves a match after it for Next at the end.
                       PutCaret(0, 3);
                       PressChange();
                   },
                   [] {
                       std::string to = "x";
                       TypeSearchTexts("ab", &to);
                       headless::Press(VK_RETURN);  // one Change: lastSearch is 2
                   }};
    for (const Way &way : ways) {
        // One state for each way, owned by the steps that fill and compare it, as they run after
        // the loop is over.
        auto state = std::make_shared<Everything>();
        Append(steps, {[way, state] {
                           *state = SeeEverything();
                           if (way.change)
                               PressChange();
                           else
                               PressFind();
                       },
                       [way] {
                           if (way.refuseFirst) {
                               // If the refused OK stored the empty text all the same, the
                               // comparison after the cancel would find findText changed.
                               TypeSearchTexts("");
                               headless::Press(VK_RETURN);
                           }
                       },
                       [way] {
                           std::string to = "other";
                           TypeSearchTexts("b", way.change ? &to : nullptr);
                           // Each click flips a flag from what the dialog opened with, so a flag
                           // stored in spite of the cancel would differ from the state taken
                           // before.
                           ClickItem(403);
                           ClickItem(404);
                           if (way.byButton)
                               ClickItem(IDCANCEL);
                           else
                               headless::Press(VK_ESCAPE);
                       },
                       [way, state] {
                           EXPECT_EQ(ActiveBox(), 0) << way.name;
                           EXPECT_TRUE(SeeEverything() == *state) << way.name;
                       }});
    }
    // Next still repeats the Change of before the cancelled dialogs.
    Append(steps, {[&] {
                       // The caret stands after the "x", so repeating "ab" to "x" changes the last
                       // "ab" of the line. Had a cancelled Change stored its "b" and "other", the
                       // line would end as "ab x aother" instead.
                       before = SeeEverything();
                       PressNext();
                   },
                   [&] { after = SeeEverything(); }});
    RunEditor(steps);
    EXPECT_EQ(before.lines, (std::vector<std::string>{"ab x ab", "ab"}));
    EXPECT_EQ(after.lines, (std::vector<std::string>{"ab x x", "ab"}));
}

}  // namespace
