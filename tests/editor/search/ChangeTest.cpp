// SPDX-License-Identifier: MIT
// Change and Next after it through the real program: Shift+F5, both texts
// typed into the dialog, Enter, Ctrl+F5; the line, the caret, `modified`
// and the beeps afterwards, typing's limits on a longer replacement
// included.
#include <memory>

#include "EditorState.h"
#include "files/TextFile.h"
#include "editor/search/SearchTestSupport.h"

namespace {

using namespace search_test;
using editing_test::LoadLines;

using ChangeTest = EditorTest;

struct ChangeCase {
    const char *name;
    std::string line;
    std::string find, change;
    std::string expected;
    SHORT column;  // of the caret afterwards
    int beeps;
    SHORT kind = TEXT_BYTES;  // the document's text
};

const std::string kDots253(253, '.');

const ChangeCase kChangeCases[] = {
    {"a shorter replacement", "cabd", "ab", "x", "cxd", 2, 0},
    {"a longer replacement", "bad", "a", "xyz", "bxyzd", 4, 0},
    {"a replacement as long", "cabd", "ab", "xy", "cxyd", 3, 0},
    {"a full line loses its last character", "a" + std::string(254, 'z'), "a", "xy",
     "xy" + std::string(253, 'z'), 2, 0},
    {"nothing is typed beyond column 254", kDots253 + "ab", "ab", "xyz", kDots253 + "xy", 255, 1},
    {"the caret kept in view", std::string(100, ' ') + std::string(60, 'w'), std::string(60, 'w'),
     "x", std::string(100, ' ') + "x", 101, 0},
    // Find and Change work on the bytes as shown: "Î²" typed is the bytes of β.
    {"in a document of UTF-8 bytes, the bytes as shown", "\xCE\xB1" "b", "b", "\xCE\xB2",
     "\xCE\xB1\xCE\xB2", 4, 0, TEXT_RAW_UTF8},
};

// The same in overwrite mode: the replacement's characters beyond the found
// text are inserted, not typed over what follows, and the mode is kept.
TEST_F(ChangeTest, ReplacesTheNextOccurrence) {
    Steps steps;
    for (SHORT insert : {1, 0})
        for (const ChangeCase &c : kChangeCases) {
            auto beeps = std::make_shared<int>();
            steps.push_back([&c, beeps, insert] {
                LoadLines({c.line, "end"});
                editing_test::SetInsertMode(insert);
                editor.file.textKind = c.kind;
                editor.document.modified = 0;
                *beeps = headless::Beeps();
                PressChange();
            });
            steps.push_back([&c] {
                TypeSearchTexts(c.find, &c.change);
                headless::Press(VK_RETURN);
            });
            steps.push_back([&c, beeps, insert] {
                SCOPED_TRACE(insert ? "insert mode" : "overwrite mode");
                EXPECT_EQ(editor.frame.insertMode, insert) << c.name;
                EXPECT_EQ(ActiveBox(), 0) << c.name << ": the dialog is still open";
                EXPECT_EQ(DocumentLines(), (std::vector<std::string>{c.expected, "end"})) << c.name;
                EXPECT_EQ(CaretNow(), (Where{0, c.column})) << c.name;
                EXPECT_EQ(editor.document.modified, 1) << c.name;
                EXPECT_EQ(headless::Beeps() - *beeps, c.beeps) << c.name;
                EXPECT_TRUE(editing_test::ViewShowsDocument()) << c.name;
                EXPECT_GE(editor.view.caretColumn, editor.view.leftColumn) << c.name;
                EXPECT_LT(editor.view.caretColumn,
                          editor.view.leftColumn + editor.frame.visibleColumns)
                    << c.name;
            });
        }
    RunEditor(steps);
}

// Next after a Change changes the following occurrence, never one inside
// the replacement, and stops when there is none.
TEST_F(ChangeTest, NextRepeatsTheChange) {
    std::vector<std::vector<std::string>> seen;
    RunEditor({[] {
                   LoadLines({"ab ab", "xab", "end"});
                   PressChange();
               },
               [] {
                   std::string to = "abab";
                   TypeSearchTexts("ab", &to);
                   headless::Press(VK_RETURN);
               },
               [&] {
                   seen.push_back(DocumentLines());
                   PressNext();
               },
               [&] {
                   seen.push_back(DocumentLines());
                   PressNext();
               },
               [&] {
                   seen.push_back(DocumentLines());
                   PressNext();
               },
               [&] { seen.push_back(DocumentLines()); }});
    using Lines = std::vector<std::string>;
    EXPECT_EQ(seen, (std::vector<Lines>{{"abab ab", "xab", "end"},
                                        {"abab abab", "xab", "end"},
                                        {"abab abab", "xabab", "end"},
                                        {"abab abab", "xabab", "end"}}));
}

// Next changes without a dialog over the text: the row shows all of the
// replacement, the part written over the match as well as the part typed.
TEST_F(ChangeTest, NextShowsTheWholeReplacement) {
    RunEditor({[] {
                   LoadLines({"a a", "end"});
                   PressChange();
               },
               [] {
                   std::string to = "xyz";
                   TypeSearchTexts("a", &to);
                   headless::Press(VK_RETURN);
               },
               [] { PressNext(); },
               [] {
                   EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"xyz xyz", "end"}));
                   EXPECT_TRUE(editing_test::ViewShowsDocument());
               }});
}

// A line longer than the editing form holds is never cut: the Change is
// refused with a beep, the caret left after the match, and Next goes on to
// the following occurrence.
TEST_F(ChangeTest, ALineTooLongToEditIsLeftWhole) {
    const std::string longLine = "ab" + std::string(300, '.');
    std::vector<std::string> refused, after;
    Where refusedAt{-1, -1};
    int beeps = 0, beepsAtRefusal = 0;
    RunEditor({[&] {
                   LoadLines({longLine, "ab"});
                   editor.document.modified = 0;
                   beeps = headless::Beeps();
                   PressChange();
               },
               [] {
                   std::string to = "x";
                   TypeSearchTexts("ab", &to);
                   headless::Press(VK_RETURN);
               },
               [&] {
                   refused = DocumentLines();
                   refusedAt = CaretNow();
                   beepsAtRefusal = headless::Beeps() - beeps;
                   EXPECT_EQ(editor.document.modified, 0) << "a refused Change changes nothing";
                   PressNext();
               },
               [&] { after = DocumentLines(); }});
    EXPECT_EQ(refused, (std::vector<std::string>{longLine, "ab"}));
    EXPECT_EQ(refusedAt, (Where{0, 2}));
    EXPECT_EQ(beepsAtRefusal, 1);
    EXPECT_EQ(after, (std::vector<std::string>{longLine, "x"}));
}

}  // namespace
