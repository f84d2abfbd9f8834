// SPDX-License-Identifier: MIT
// Typing through the real message loop, in both modes: where the character
// goes, the gap before a caret beyond the end, the 255-character limit,
// the sideways scroll at the right edge, and that only the changed cells
// of the caret's row are painted.
#include "core/System.h"
#include "editor/editing/EditingTestSupport.h"

namespace {

using namespace editing_test;
using TypingTest = EditorTest;

struct TypeCase {
    const char *name;
    SHORT insert;
    std::string line;  // line 1 of three
    SHORT column, left;
    std::string typed;
    std::string result;
    SHORT caret, leftAfter;
    win::PixelRect painted;  // the main window's paints, client coordinates
    int beeps;
};

std::string FullLineTypedAt10() {
    std::string full = Letters(255);
    return full.substr(0, 10) + "X" + full.substr(10, 244);
}

TEST_F(TypingTest, TypesInBothModesWithinTheLineLimit) {
    // Row 1 of the text area is y 16 to 32; cell c is x 8c to 8c + 8.
    const TypeCase cases[] = {
        {"insert in the middle", 1, "abc", 2, 0, "x", "abxc", 3, 0, {16, 16, 32, 32}, 0},
        {"insert beyond the end", 1, "abc", 6, 0, "x", "abc   x", 7, 0, {48, 16, 56, 32}, 0},
        {"insert one past the end", 1, "abc", 4, 0, "x", "abc x", 5, 0, {32, 16, 40, 32}, 0},
        {"insert several", 1, "ad", 1, 0, "bc", "abcd", 3, 0, {8, 16, 32, 32}, 0},
        {"overwrite in the middle", 0, "abcdef", 2, 0, "x", "abxdef", 3, 0, {16, 16, 24, 32}, 0},
        {"overwrite at the end", 0, "abc", 3, 0, "x", "abcx", 4, 0, {24, 16, 32, 32}, 0},
        {"overwrite beyond the end", 0, "abc", 6, 0, "x", "abc   x", 7, 0, {48, 16, 56, 32}, 0},
        {"insert into a full line",
         1,
         Letters(255),
         10,
         0,
         "X",
         FullLineTypedAt10(),
         11,
         0,
         {80, 16, 640, 32},
         0},
        {"insert at 254",
         1,
         Letters(254),
         254,
         200,
         "X",
         Letters(254) + "X",
         255,
         200,
         {432, 16, 440, 32},
         0},
        {"insert at 254 of a full line",
         1,
         Letters(255),
         254,
         200,
         "X",
         Letters(254) + "X",
         255,
         200,
         {432, 16, 440, 32},
         0},
        {"insert at 255", 1, Letters(255), 255, 200, "X", Letters(255), 255, 200, {}, 1},
        {"overwrite at 255", 0, "abc", 255, 200, "X", "abc", 255, 200, {}, 1},
        {"insert the 80th character",
         1,
         Letters(79),
         79,
         0,
         "x",
         Letters(79) + "x",
         80,
         1,
         {624, 0, 640, 383},
         0},
        {"overwrite the 80th character",
         0,
         Letters(85),
         79,
         0,
         "x",
         Letters(79) + "x" + Letters(85).substr(80),
         80,
         1,
         {624, 0, 640, 383},
         0},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const TypeCase &c : cases) {
        steps.push_back([c] {
            LoadLines({"first", c.line, "last"});
            SetInsertMode(c.insert);
            PutCaret(1, c.column, 0, c.left);
            editor.document.modified = 0;
        });
        steps.push_back([c] {
            Paints().Install();
            win::Sys().beepCount = 0;
            headless::Type(c.typed);
        });
        steps.push_back([c] {
            EXPECT_EQ(LineAt(1), c.result) << c.name;
            EXPECT_EQ(editor.view.caretColumn, c.caret) << c.name;
            EXPECT_EQ(editor.view.leftColumn, c.leftAfter) << c.name;
            EXPECT_EQ(Paints().Painted(), c.painted) << c.name;
            EXPECT_EQ(headless::Beeps(), c.beeps) << c.name;
            EXPECT_EQ(editor.document.modified, c.beeps ? 0 : 1) << c.name;
            EXPECT_EQ(headless::Caret().x, (c.caret - c.leftAfter) * 8) << c.name;
            EXPECT_TRUE(ViewShowsDocument()) << c.name;
        });
    }
    RunEditor(steps);
}

// A control character that reaches the main window as a character (from
// a key no command takes, or from the desktop's text input) is no text:
// nothing changes and nothing beeps, in either mode, also at column 255.
TEST_F(TypingTest, ControlCharactersTypeNothing) {
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (SHORT insert : {1, 0}) {
        for (SHORT column : {1, 255}) {
            steps.push_back([insert, column] {
                LoadLines({"abc"});
                SetInsertMode(insert);
                PutCaret(0, column, 0, column > 200 ? 200 : 0);
                editor.document.modified = 0;
                win::Sys().beepCount = 0;
                for (char ch : {'\x01', '\x0A', '\x1B', '\x1F', '\x7F'})
                    headless::TextInput(ch);
            });
            steps.push_back([insert, column] {
                std::string name = (insert ? "insert at " : "overwrite at ") +
                                   std::to_string(column);
                EXPECT_EQ(DocumentLines(), std::vector<std::string>{"abc"}) << name;
                EXPECT_EQ(editor.view.caretColumn, column) << name;
                EXPECT_EQ(editor.document.modified, 0) << name;
                EXPECT_EQ(headless::Beeps(), 0) << name;
            });
        }
    }
    RunEditor(steps);
}

TEST_F(TypingTest, TypingRefreshesThePositionDisplay) {
    RunEditor({[] {
                   ResizeClientTo(640, 400);
                   LoadLines({"first", "abc"});
                   PutCaret(1, 3);
               },
               [] { headless::Type("xyz"); },
               [] { EXPECT_TRUE(PositionShows("L:    2 C:   7")); }});
}

// The spaces that fill the gap before the caret belong to the marked line
// and show in its swapped colours at once, in both modes.
TEST_F(TypingTest, ThePaddingOfAMarkedLineShowsMarked) {
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (SHORT insert : {1, 0}) {
        steps.push_back([insert] {
            LoadLines({"abc", "def", "ghi"});
            SetInsertMode(insert);
            PutCaret(0, 0);
            headless::Press(VK_DOWN, {VK_SHIFT});  // marks line 0
        });
        steps.push_back([] { PutCaret(0, 8); });
        steps.push_back([] { headless::Type("x"); });
        steps.push_back([insert] {
            EXPECT_EQ(LineAt(0), "abc     x");
            EXPECT_EQ(MarkedLines(), (std::vector<int>{0})) << insert;
            EXPECT_TRUE(ViewShowsDocument()) << (insert ? "insert" : "overwrite");
        });
    }
    RunEditor(steps);
}

}  // namespace
