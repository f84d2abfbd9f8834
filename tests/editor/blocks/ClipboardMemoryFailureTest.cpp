// SPDX-License-Identifier: MIT
// Copy and Paste with memory failing at each of their allocations in turn
// (the first, then the second, ... until the command completes): no
// crash, no block left behind, the document whole, the clipboard either as
// it was or complete, and for Paste the lines made before the failure
// inserted and marked.
#include "core/System.h"
#include "editor/blocks/BlockTestSupport.h"
#include "editor/files/FileCommandTestSupport.h"
#include "text/LineList.h"
#include "win/testing/memory.h"

namespace {

using namespace block_test;
using editing_test::LoadLines;
using editing_test::MarkedLines;
using editing_test::PutCaret;
using ClipboardMemoryFailureTest = EditorTest;

constexpr int kMostAttempts = 12;

struct Attempts {
    int failed = 0;     // attempts that ended in "Out of Memory"
    int completed = 0;  // the attempt that completed, 0 before
    size_t blocks = 0;  // live blocks before the attempt
};

// Each attempt: set up, fail allocation k, press the key; then either the
// box (checked, closed) or the completed command (checked).
std::vector<std::function<void()>> Attempt(Attempts *a, int k, std::function<void()> setUp,
                                           std::function<void(int)> whileBoxShows,
                                           std::function<void()> completed) {
    return {[=] {
                if (a->completed) return;
                setUp();
                a->blocks = MemoryTestLiveBlocks();
                MemoryTestFailAllocation(static_cast<unsigned>(k));
            },
            [=] {
                if (a->completed) return;
                BoxSeen box = SeeBox();
                if (!box.shown) {
                    MemoryTestFailAllocation(0);
                    a->completed = k;
                    completed();
                    return;
                }
                a->failed++;
                EXPECT_EQ(box.text, "Out of Memory");
                EXPECT_FALSE(win::Sys().clipboard.isOpen()) << "attempt " << k;
                whileBoxShows(k);
                headless::Press(VK_RETURN);
            }};
}

TEST_F(ClipboardMemoryFailureTest, CopyLeavesTheClipboardAsItWasOrComplete) {
    static Attempts a;
    a = Attempts{};
    std::vector<std::function<void()>> steps{[] {
        LoadLines({"ab", "", "c", "d"});
        PutClipboardBytes(CfText({"old"}));
        Press({kShiftDown, kShiftDown, kShiftDown});
    }};
    for (int k = 1; k <= kMostAttempts; ++k) {
        auto attempt = Attempt(
            &a, k, [] { Press({kCopy}); },
            [](int k) {
                EXPECT_EQ(SeeBox().caption, "Tamsa Edit - ToClipboard()");
                EXPECT_EQ(ClipboardBytes(), CfText({"old"})) << "attempt " << k;
            },
            [] {
                EXPECT_EQ(ClipboardBytes(), CfText({"ab", "", "c"}));
            });
        steps.insert(steps.end(), attempt.begin(), attempt.end());
        // A partial text is freed; a complete one took the old one's place.
        steps.push_back([k] {
            if (a.completed && a.completed != k) return;
            EXPECT_EQ(MemoryTestLiveBlocks(), a.blocks) << "attempt " << k;
            EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"ab", "", "c", "d"}));
            EXPECT_EQ(MarkedLines(), (std::vector<int>{0, 1, 2}));
        });
    }
    RunEditor(steps);
    // The empty block, its growth for the first line and for the third,
    // the room ahead given back.
    EXPECT_EQ(a.failed, 4);
    EXPECT_EQ(a.completed, 5);
}

TEST_F(ClipboardMemoryFailureTest, PasteKeepsTheLinesMadeBeforeTheFailureAsTheBlock) {
    static Attempts a;
    a = Attempts{};
    static const std::vector<std::string> pasted{"ab", "", "c"};
    std::vector<std::function<void()>> steps{[] { PutClipboardBytes(CfText(pasted)); }};
    for (int k = 1; k <= kMostAttempts; ++k) {
        auto attempt = Attempt(
            &a, k,
            [] {
                LoadLines({"one", "two"});
                PutCaret(1, 0);
                Press({kPaste});
            },
            [](int k) {
                EXPECT_EQ(SeeBox().caption, "Tamsa Edit - FromClipboard()");
                // Each line is a node and a text block: those of the failing
                // line are given up.
                const int made = (k - 1) / 2;
                std::vector<std::string> expected{"one"};
                expected.insert(expected.end(), pasted.begin(), pasted.begin() + made);
                expected.push_back("two");
                EXPECT_EQ(DocumentLines(), expected) << "attempt " << k;
                std::vector<int> marked;
                for (int i = 1; i <= made; ++i) marked.push_back(i);
                EXPECT_EQ(MarkedLines(), marked);
                EXPECT_EQ(editor.block.blockMarked, made > 0 ? 1 : 0);
                EXPECT_EQ(MemoryTestLiveBlocks(), a.blocks + 2 * made);
                EXPECT_EQ(ClipboardBytes(), CfText(pasted));
            },
            [] {
                EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"one", "ab", "", "c", "two"}));
                EXPECT_EQ(MarkedLines(), (std::vector<int>{1, 2, 3}));
            });
        steps.insert(steps.end(), attempt.begin(), attempt.end());
    }
    RunEditor(steps);
    EXPECT_EQ(a.failed, 6);
    EXPECT_EQ(a.completed, 7);
}

}  // namespace
