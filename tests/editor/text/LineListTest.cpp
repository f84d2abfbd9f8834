// SPDX-License-Identifier: MIT
// The line list: links, cursor, the two text forms, lock counts, the
// document without lines, and refused allocations.
//
// Sections: the fixture and its helpers (build a document from strings, read
// it back, check it whole); the cursor; text and forms; stepping; adding and
// removing lines; the whole list; refused allocations.
//
// Every test runs with the memory layer's checking on (an unlocked block
// moves when it is resized and freed memory is poisoned), so an address kept
// past its lock reads garbage; and every test ends by freeing its list and
// finding as many live blocks as before it began.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EditorState.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"
#include "text/LineReader.h"
#include "win/testing/memory.h"
#include "win/win.h"

namespace {

using Lines = std::vector<std::string>;

// The low byte of GlobalFlags is the lock count and the higher bits are other flags, so the mask
// gives 0 for an unlocked block and 2 for one locked twice.
int Locks(HGLOBAL block) {
    return GlobalFlags(block) & 0xFF;
}

// Returns a copy taken under a short lock, so reading a node leaves its lock count as it was. The
// copy does not follow later changes: after an operation that may resize the text, call this again
// for the current text handle.
LineNode Fields(HANDLE node) {
    LineNode fields = *static_cast<LineNode *>(GlobalLock(node));
    GlobalUnlock(node);
    return fields;
}

// The text as stored, read without going through the operations under test.
std::string TextOf(HANDLE node) {
    HGLOBAL text = Fields(node).text;
    // The string is built, and so copied up to the terminator, before the unlock below; the result
    // stays good however the block moves afterwards. On an expanded line this lock comes on top of
    // the one already held and is given back.
    std::string result = static_cast<const char *>(GlobalLock(text));
    GlobalUnlock(text);
    return result;
}

// The tests share the global editor state. A test may leave headNode at zero, or leave it and
// tailNode naming a complete list; TearDown frees whatever a nonzero headNode names.
class LineListTest : public testing::Test {
protected:
    void SetUp() override {
        MemoryTestReset();
        MemoryTestSetChecking(true);
        editor = EditorState{};
        // Taken last, so the leak checks compare against the state each test really starts from;
        // counts in the tests are written as this baseline plus the blocks expected.
        liveBefore_ = MemoryTestLiveBlocks();
    }

    void TearDown() override {
        AllowAllocations();  // no refusal may hit the clean-up
        // A nonzero headNode is the sign that a list is still there. Tests that free the list
        // themselves set it to 0, or this would free the same blocks twice.
        if (editor.document.headNode)
            FreeLineList(editor.document.headNode, editor.document.tailNode);
        EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore_) << "blocks leaked";
        EXPECT_EQ(MemoryTestInvalidHandleUses(), 0u) << "a freed or unknown handle was used";
        MemoryTestReset();
    }

    // A document of `lines`, all compact, the cursor on the first line (on
    // tailNode for no lines). Lines of any length are stored the way the
    // file reader builds them: an exact-size compact block.
    void Build(const Lines &lines) {
        ASSERT_TRUE(CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                                   &editor.document.currentLine));
        // CreateLineList links one line but leaves the count to its caller. For three strings the
        // count starts at 1 here and the loop adds two.
        editor.document.lineCount = 1;
        editor.document.currentIndex = 0;
        HANDLE first = editor.document.currentLine;
        for (size_t i = 1; i < lines.size(); i++) {
            // Inserting before tailNode appends, so the lines keep the order of the vector and the
            // cursor, on the first line, keeps index 0.
            HANDLE node = NewLineBefore(editor.document.tailNode);
            ASSERT_NE(node, 0);
            editor.document.lineCount++;
            // A new line arrives expanded, with its text block locked; this turns it into the
            // compact form that Build promises.
            SetCompactText(node, lines[i]);
        }
        // There is no direct way here to create a list without lines, so its one line is deleted.
        // That brings lineCount from 1 to 0 and moves the cursor to tailNode, where index 0 equals
        // lineCount.
        if (lines.empty())
            DeleteLine(first);
        else
            SetCompactText(first, lines[0]);
    }

    static void SetCompactText(HANDLE node, const std::string &text) {
        LineNode *line = LockNode(node);
        // An expanded line holds one lock on its text. It has to go before the resize so the block
        // is free to move, and because a compact text must end with no locks.
        if (line->expanded) GlobalUnlock(line->text);
        // The size is exact, terminator included: "abc" takes 4 bytes, which is what ExpectWhole
        // demands of a compact line. The returned handle is kept apart until it is known to be
        // nonzero, then stored in the node.
        HGLOBAL block = GlobalReAlloc(line->text, text.size() + 1, GMEM_MOVEABLE);
        ASSERT_NE(block, 0);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        line->text = block;
        line->expanded = 0;
        line->length = static_cast<SHORT>(text.size());
        UnlockNode(node);
    }

    // The line at `index`, found by walking the links.
    static HANDLE Node(int index) {
        // Follows the links instead of calling SeekLine, so the cursor is not disturbed. The index
        // must lie between 0 and the number of lines; that number itself gives tailNode. It is not
        // checked here.
        HANDLE node = Fields(editor.document.headNode).next;
        while (index-- > 0) node = Fields(node).next;
        return node;
    }

    static Lines Read() {
        Lines lines;
        // The test for 0 ends the walk on a broken chain, so that a damaged list gives a short
        // result to compare instead of a read through a null handle.
        for (HANDLE node = Fields(editor.document.headNode).next;
             node != editor.document.tailNode && node != 0; node = Fields(node).next)
            lines.push_back(TextOf(node));
        return lines;
    }

    // The list's invariants: links both ways from head to tail, lineCount,
    // the cursor, no node left locked, each text block in one exact form.
    static void ExpectWhole() {
        // Works on copies and balanced locks, so it can be called between any two steps of a test
        // without changing what it checks. The caller must have brought lineCount and currentIndex
        // up to date first.
        LineNode head = Fields(editor.document.headNode);
        EXPECT_EQ(head.prev, 0);
        EXPECT_EQ(head.text, 0);
        EXPECT_EQ(Locks(editor.document.headNode), 0);
        SHORT count = 0;
        // Stays at -1 if the walk does not meet currentLine, so a cursor left on a node outside
        // the list shows up as a wrong index at the end.
        SHORT cursorAt = -1;
        HANDLE previous = editor.document.headNode;
        for (HANDLE node = head.next; node != editor.document.tailNode; node = Fields(node).next) {
            ASSERT_NE(node, 0) << "the links end before tailNode";
            // Stops a chain that loops back on itself. With lineCount 3, a fourth node still gets
            // through with count at 3 and is caught by the equality after the loop; a fifth stops
            // the walk here.
            ASSERT_LE(count, editor.document.lineCount) << "more lines than lineCount";
            if (node == editor.document.currentLine) cursorAt = count;
            LineNode line = Fields(node);
            EXPECT_EQ(line.prev, previous) << "line " << count;
            EXPECT_EQ(Locks(node), 0) << "line " << count;
            EXPECT_NE(line.text, 0) << "line " << count;
            // Measured from the stored characters and not taken from line.length, which can lag
            // behind while an expanded text is edited through its pointer.
            size_t length = std::strlen(static_cast<const char *>(GlobalLock(line.text)));
            GlobalUnlock(line.text);
            if (line.expanded) {
                EXPECT_EQ(line.expanded, 1);
                // Exactly one lock: with none the address handed out for editing could go stale,
                // and with more the block would still be locked after compacting.
                EXPECT_EQ(Locks(line.text), 1) << "line " << count;
                EXPECT_EQ(GlobalSize(line.text), DWORD(kExpandedTextBytes)) << "line " << count;
            } else {
                EXPECT_EQ(Locks(line.text), 0) << "line " << count;
                EXPECT_EQ(GlobalSize(line.text), length + 1) << "line " << count;
            }
            previous = node;
            count++;
        }
        LineNode tail = Fields(editor.document.tailNode);
        EXPECT_EQ(tail.prev, previous);
        EXPECT_EQ(tail.next, 0);
        EXPECT_EQ(tail.text, 0);
        EXPECT_EQ(Locks(editor.document.tailNode), 0);
        EXPECT_EQ(count, editor.document.lineCount);
        // The walk ends before tailNode, so a cursor standing there is placed by hand at index
        // lineCount: 2 after the last of three lines was deleted, 0 in a document without lines.
        if (editor.document.currentLine == editor.document.tailNode) cursorAt = count;
        EXPECT_EQ(cursorAt, editor.document.currentIndex)
            << "currentIndex disagrees with currentLine";
    }

    // Frees the document of one case of a table, checking that it leaves no
    // block behind, so that the next case starts afresh.
    void Discard() {
        FreeLineList(editor.document.headNode, editor.document.tailNode);
        EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore_) << "blocks leaked";
        // Clears headNode along with the rest, so TearDown does not free this list again if the
        // table ends here.
        editor = EditorState{};
    }

    // Switches off both kinds of refusal. The single refusal counts from 1, the next allocation,
    // so 0 means none; the limit on allowed allocations may itself be 0, so none is written as -1.
    static void AllowAllocations() {
        MemoryTestFailAllocation(0);
        MemoryTestFailAllocationsAfter(-1);
    }

    size_t liveBefore_ = 0;
};

// --- the cursor ---------------------------------------------------------

TEST_F(LineListTest, NewDocumentIsOneEmptyCompactLine) {
    ASSERT_TRUE(CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                               &editor.document.currentLine));
    EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore_ + 4);  // two sentinels, a node, its text
    editor.document.lineCount = 1;
    ExpectWhole();
    LineNode line = Fields(editor.document.currentLine);
    EXPECT_EQ(line.expanded, 0);
    EXPECT_EQ(line.marked, 0);
    // The one byte is the terminator: even an empty line owns a text block.
    EXPECT_EQ(GlobalSize(line.text), 1u);
    EXPECT_EQ(TextOf(editor.document.currentLine), "");
}

TEST_F(LineListTest, LineNextAndPrevStopAtTheEndsWithoutCounting) {
    Build({"a", "b", "c"});
    HANDLE first = Node(0), last = Node(2);

    // The index is set by hand while currentLine stays on the first line. LineNext and LinePrev
    // take the node as an argument and adjust just the index, so each call can be tried alone; the
    // pair agree again before ExpectWhole is called.
    editor.document.currentIndex = 2;
    EXPECT_EQ(LineNext(last), last);
    EXPECT_EQ(editor.document.currentIndex, 2);
    editor.document.currentIndex = 0;
    EXPECT_EQ(LinePrev(first), first);
    EXPECT_EQ(editor.document.currentIndex, 0);

    // From the sentinels, counting: the way to the top and the bottom.
    editor.document.currentIndex = -1;
    // headNode counts as position -1 and tailNode as lineCount, so a single step from either lands
    // on a right index: -1 becomes 0, and 3 becomes 2.
    EXPECT_EQ(LineNext(editor.document.headNode), first);
    EXPECT_EQ(editor.document.currentIndex, 0);
    editor.document.currentIndex = editor.document.lineCount;
    EXPECT_EQ(LinePrev(editor.document.tailNode), last);
    EXPECT_EQ(editor.document.currentIndex, 2);

    // A full walk down and back up visits every line and keeps the count.
    editor.document.currentLine = first;
    editor.document.currentIndex = 0;
    Lines seen = {TextOf(first)};
    for (;;) {
        HANDLE next = LineNext(editor.document.currentLine);
        // Getting the same node back is how LineNext reports the last line; it does not return
        // tailNode or 0.
        if (next == editor.document.currentLine) break;
        editor.document.currentLine = next;
        seen.push_back(TextOf(next));
    }
    EXPECT_EQ(seen, Lines({"a", "b", "c"}));
    ExpectWhole();
    while (editor.document.currentLine != first)
        editor.document.currentLine = LinePrev(editor.document.currentLine);
    ExpectWhole();
}

TEST_F(LineListTest, SeekLineWalksFromTheCursor) {
    struct Case {
        SHORT from, to, landsAt;
        const char *what;
    };
    const Case cases[] = {
        {0, 3, 3, "down"},
        {5, 2, 2, "up"},
        {4, 4, 4, "in place"},
        {0, 5, 5, "to the last line"},
        {5, 0, 0, "to the first line"},
        {2, 6, 2, "index = lineCount: nothing changes"},
        {2, 100, 2, "beyond lineCount: nothing changes"},
        {3, -1, 3, "negative: nothing changes"},
    };
    // Each line's text is its own index, so the text found tells which line the seek really
    // reached, independently of currentIndex.
    Build({"0", "1", "2", "3", "4", "5"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        editor.document.currentLine = Node(c.from);
        editor.document.currentIndex = c.from;
        HANDLE found = SeekLine(c.to);
        // SeekLine stores the cursor itself, unlike LineNext and LinePrev, whose result the caller
        // stores.
        EXPECT_EQ(found, editor.document.currentLine);
        EXPECT_EQ(editor.document.currentIndex, c.landsAt);
        EXPECT_EQ(TextOf(found), std::to_string(c.landsAt));
    }
}

TEST_F(LineListTest, SeekLineFromTailNodeAfterTheLastLineWasDeleted) {
    Build({"0", "1", "2"});
    editor.document.currentLine = Node(2);
    editor.document.currentIndex = 2;
    DeleteLine(editor.document.currentLine);  // the cursor is on tailNode, index 2 = lineCount
    ExpectWhole();
    EXPECT_EQ(TextOf(SeekLine(1)), "1");
    EXPECT_EQ(editor.document.currentIndex, 1);
    ExpectWhole();
}

TEST_F(LineListTest, DocumentWithoutLinesIsSafeForEveryOperation) {
    Build({});
    ExpectWhole();
    EXPECT_EQ(editor.document.currentLine, editor.document.tailNode);
    EXPECT_EQ(editor.document.lineCount, 0);
    // A marker that is compared and not read through. It tells a pointer left alone from one set
    // to null, which is how the stepping functions report a refused expansion.
    char *unchanged = reinterpret_cast<char *>(0x1);
    char *text = unchanged;

    EXPECT_EQ(SeekLine(0), editor.document.tailNode);
    EXPECT_EQ(LineNext(editor.document.headNode), editor.document.headNode);
    EXPECT_EQ(LinePrev(editor.document.tailNode), editor.document.tailNode);
    EXPECT_EQ(StepDownEditing(editor.document.tailNode, &text), editor.document.tailNode);
    EXPECT_EQ(StepUpEditing(editor.document.tailNode, &text), editor.document.tailNode);
    EXPECT_EQ(text, unchanged);
    LineReader reader;
    EXPECT_FALSE(OpenLineReaderAfter(&reader, editor.document.headNode));
    EXPECT_EQ(reader.node, 0);
    // None of the calls above may have moved the count, although several were asked to step from a
    // sentinel.
    EXPECT_EQ(editor.document.currentIndex, 0);
    EXPECT_EQ(DeleteLine(editor.document.tailNode), editor.document.tailNode);
    // Given the two sentinels as its ends, the range holds no line: it reports 0, and the
    // ExpectWhole that follows finds both sentinels still linked.
    EXPECT_EQ(DeleteLineRange(editor.document.headNode, editor.document.tailNode), 0);
    ExpectWhole();

    // Typing into it starts with a line before tailNode.
    HANDLE line = NewLineBefore(editor.document.tailNode);
    ASSERT_NE(line, 0);
    editor.document.lineCount = 1;
    editor.document.currentLine = line;
    ExpectWhole();
    EXPECT_EQ(Read(), Lines({""}));
}

// --- text and forms -----------------------------------------------------

TEST_F(LineListTest, SentinelsHaveHarmlessEmptyText) {
    Build({"x"});
    for (HANDLE sentinel : {editor.document.headNode, editor.document.tailNode}) {
        EXPECT_EQ(LineLength(sentinel), 0);
        char *text = LockLineText(sentinel);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "");
        UnlockLineText(sentinel);
        // Expanding is refused because there is no text block to enlarge, while compacting
        // succeeds because there is nothing to shrink. The last check in the loop makes sure
        // neither call, nor the lock above, gave the sentinel a text block.
        EXPECT_EQ(ExpandLine(sentinel), nullptr);
        EXPECT_TRUE(CompactLine(sentinel));
        EXPECT_EQ(IsLineMarked(sentinel), 0);
        EXPECT_EQ(Fields(sentinel).text, 0);
    }
    ExpectWhole();
}

TEST_F(LineListTest, LineLengthMeasuresTheTextInEitherForm) {
    const std::string texts[] = {"", "a", "abc", std::string(255, 'w'), std::string(300, 'L')};
    for (const std::string &text : texts) {
        SCOPED_TRACE(text.size());
        Build({text});
        EXPECT_EQ(LineLength(editor.document.currentLine), SHORT(text.size()));
        // Longer texts can be stored but not edited, so the 300-character one is measured in its
        // compact form alone.
        if (text.size() <= kMaxLineChars) {
            ASSERT_NE(ExpandLine(editor.document.currentLine), nullptr);
            EXPECT_EQ(LineLength(editor.document.currentLine), SHORT(text.size()));
        }
        ExpectWhole();
        // Build starts a new list without freeing the old one, so each case has to be discarded
        // before the next.
        Discard();
    }
}

TEST_F(LineListTest, LockAndUnlockNestOnTheTextBlock) {
    Build({"abc", "def"});
    HANDLE line = Node(0);
    HGLOBAL text = Fields(line).text;
    char *address = LockLineText(line);
    EXPECT_STREQ(address, "abc");
    EXPECT_EQ(Locks(text), 1);
    // A locked block does not move, so a nested lock gives the same address; each lock still needs
    // its own unlock.
    EXPECT_EQ(LockLineText(line), address);
    EXPECT_EQ(Locks(text), 2);
    UnlockLineText(line);
    UnlockLineText(line);
    EXPECT_EQ(Locks(text), 0);

    // On an expanded line the lock comes on top of the expansion lock.
    char *expanded = ExpandLine(line);
    EXPECT_EQ(LockLineText(line), expanded);
    // The handle is read afresh since expanding resized the block. The count of 2 is the expansion
    // lock plus this one; the unlock that follows leaves the 1 that ExpectWhole expects.
    EXPECT_EQ(Locks(Fields(line).text), 2);
    UnlockLineText(line);
    ExpectWhole();
}

TEST_F(LineListTest, ExpandLineHoldsOneLockAndKeepsItsAddress) {
    Build({"abc", "def", "ghi"});
    HANDLE line = Node(1);
    char *text = ExpandLine(line);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "def");
    LineNode fields = Fields(line);
    EXPECT_EQ(fields.expanded, 1);
    EXPECT_EQ(fields.length, 3);
    EXPECT_EQ(Locks(fields.text), 1);
    EXPECT_EQ(GlobalSize(fields.text), DWORD(kExpandedTextBytes));

    // Expanding an expanded line just hands back the address. A second lock here would outlast the
    // single unlock made when the line is compacted.
    EXPECT_EQ(ExpandLine(line), text);
    EXPECT_EQ(Locks(Fields(line).text), 1);

    // Resizing the other lines moves their blocks; this one is held in place.
    for (int round = 0; round < 3; round++)
        for (int i : {0, 2}) {
            ASSERT_NE(ExpandLine(Node(i)), nullptr);
            ASSERT_TRUE(CompactLine(Node(i)));
        }
    // Writes through the address obtained before the other lines were resized, then reads back
    // through the handle; the two agree only if the block stayed where it was.
    std::strcpy(text, "edited in place");
    EXPECT_EQ(TextOf(line), "edited in place");
    ExpectWhole();
}

TEST_F(LineListTest, ExpandLineRefusesTextLongerThanTheBuffer) {
    const std::string text(300, 'L');
    Build({text});
    HGLOBAL before = Fields(editor.document.currentLine).text;
    EXPECT_EQ(ExpandLine(editor.document.currentLine), nullptr);
    EXPECT_EQ(Fields(editor.document.currentLine).expanded, 0);
    // The same handle, the same text and an exact size show that the refusal leaves the stored
    // line alone, not merely that it returns null.
    EXPECT_EQ(Fields(editor.document.currentLine).text, before);
    EXPECT_EQ(TextOf(editor.document.currentLine), text);
    ExpectWhole();
}

TEST_F(LineListTest, CompactLineShrinksToTheTextAndSetsLength) {
    Build({"", "xyz"});
    HANDLE line = Node(0);
    char *text = ExpandLine(line);
    // The line was built empty, so its stored length was 0. The 3 expected below has to be
    // measured when the line is compacted, and the block becomes 4 bytes with the terminator.
    std::strcpy(text, "abc");
    EXPECT_TRUE(CompactLine(line));
    LineNode fields = Fields(line);
    EXPECT_EQ(fields.expanded, 0);
    EXPECT_EQ(fields.length, 3);
    EXPECT_EQ(GlobalSize(fields.text), 4u);
    EXPECT_EQ(Locks(fields.text), 0);
    EXPECT_EQ(TextOf(line), "abc");

    // A compact line is left exactly as it is.
    EXPECT_TRUE(CompactLine(line));
    EXPECT_EQ(Fields(line).text, fields.text);
    EXPECT_EQ(GlobalSize(fields.text), 4u);
    ExpectWhole();
    EXPECT_EQ(Read(), Lines({"abc", "xyz"}));
}

// --- stepping -----------------------------------------------------------

TEST_F(LineListTest, StepEditingMovesTheEditingForm) {
    Build({"one", "two", "three"});
    // Stepping expects the line being left to be in editing form with lineText as its address, so
    // the session begins by expanding the current line.
    editor.document.lineText = ExpandLine(editor.document.currentLine);

    // The step updates lineText and currentIndex itself but returns the node, and the caller has
    // to store it; otherwise the index and currentLine would disagree.
    editor.document.currentLine =
        StepDownEditing(editor.document.currentLine, &editor.document.lineText);
    EXPECT_EQ(editor.document.currentLine, Node(1));
    EXPECT_EQ(editor.document.currentIndex, 1);
    EXPECT_STREQ(editor.document.lineText, "two");
    EXPECT_EQ(Fields(Node(0)).expanded, 0);
    EXPECT_EQ(Fields(Node(1)).expanded, 1);
    // An edit made straight in the buffer, with no call to announce it. Stepping back up compacts
    // this line, and the final read shows that "TWO" came through.
    std::strcpy(editor.document.lineText, "TWO");
    ExpectWhole();

    editor.document.currentLine =
        StepUpEditing(editor.document.currentLine, &editor.document.lineText);
    EXPECT_EQ(editor.document.currentLine, Node(0));
    EXPECT_EQ(editor.document.currentIndex, 0);
    EXPECT_STREQ(editor.document.lineText, "one");
    EXPECT_EQ(Fields(Node(1)).expanded, 0);
    ExpectWhole();
    EXPECT_EQ(Read(), Lines({"one", "TWO", "three"}));
}

TEST_F(LineListTest, StepEditingAtTheEndsChangesNothing) {
    struct Case {
        const char *name;
        // Both stepping functions have the same shape, so one loop covers both directions.
        HANDLE (*step)(HANDLE, char **);
        int line;
        bool expanded;
    };
    const Case cases[] = {
        {"down from the last, expanded", StepDownEditing, 2, true},
        {"down from the last, compact", StepDownEditing, 2, false},
        {"up from the first, expanded", StepUpEditing, 0, true},
        {"up from the first, compact", StepUpEditing, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Build({"a", "b", "c"});
        editor.document.currentLine = Node(c.line);
        editor.document.currentIndex = SHORT(c.line);
        // Gives the compact cases a pointer that is neither null nor an expanded text, so any
        // write to lineText at the end of the list would be noticed.
        char untouched[] = "untouched";
        char *kept = c.expanded ? ExpandLine(editor.document.currentLine) : untouched;
        editor.document.lineText = kept;
        EXPECT_EQ(c.step(editor.document.currentLine, &editor.document.lineText),
                  editor.document.currentLine);
        EXPECT_EQ(editor.document.lineText, kept);
        EXPECT_EQ(editor.document.currentIndex, c.line);
        EXPECT_EQ(Fields(editor.document.currentLine).expanded, c.expanded ? 1 : 0);
        ExpectWhole();
        Discard();
    }
}

TEST_F(LineListTest, StepEditingRefusesALineTooLongToExpand) {
    const std::string longText(256, 'L');
    Build({"a", longText});
    editor.document.lineText = ExpandLine(editor.document.currentLine);
    char *kept = editor.document.lineText;
    EXPECT_EQ(StepDownEditing(editor.document.currentLine, &editor.document.lineText),
              editor.document.currentLine);
    // Null tells the caller that the step failed, as distinct from the end of the list, where the
    // pointer is left as it was. The cursor stays put in both cases.
    EXPECT_EQ(editor.document.lineText, nullptr);
    EXPECT_EQ(editor.document.currentIndex, 0);
    // The line was not compacted, so expanding it again returns the address already held. That is
    // how a caller gets lineText back after a refused step.
    EXPECT_EQ(ExpandLine(editor.document.currentLine), kept)
        << "the line left is still being edited";
    ExpectWhole();
    EXPECT_EQ(Read(), Lines({"a", longText}));
}

TEST_F(LineListTest, ReaderHoldsOneLockOfTheLineItStandsOnAndLeavesTheCursor) {
    const Lines all = {"a", "b", "c"};
    Build(all);
    ASSERT_NE(ExpandLine(Node(1)), nullptr);  // a line being edited keeps its one lock
    for (int stop : {3, 1}) {                 // to the end, and closed part way
        Lines seen;
        LineReader reader;
        BOOL more = OpenLineReaderAfter(&reader, editor.document.headNode);
        for (int i = 0; more && i < stop; ++i) {
            EXPECT_EQ(reader.node, Node(i));
            EXPECT_EQ(reader.index, i);
            EXPECT_EQ(reader.next, i == 2 ? editor.document.tailNode : Node(i + 1));
            EXPECT_EQ(Locks(Fields(reader.node).text), Fields(reader.node).expanded ? 2 : 1);
            seen.push_back(reader.text);
            more = ReadNextLine(&reader);
        }
        EXPECT_EQ(more, stop < 3);
        CloseLineReader(&reader);
        EXPECT_EQ(seen, Lines(all.begin(), all.begin() + stop));
        EXPECT_EQ(editor.document.currentLine, Node(0));
        EXPECT_EQ(editor.document.currentIndex, 0);
        ExpectWhole();
    }
}

// --- adding and removing lines ------------------------------------------

TEST_F(LineListTest, NewLineBeforeLinksAnEmptyExpandedLine) {
    struct Case {
        int anchor;  // index of the anchor line; 3 is tailNode
        Lines after;
    };
    const Case cases[] = {
        {0, {"", "a", "b", "c"}},
        {1, {"a", "", "b", "c"}},
        {3, {"a", "b", "c", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anchor);
        Build({"a", "b", "c"});
        HANDLE anchor = c.anchor == 3 ? editor.document.tailNode : Node(c.anchor);
        HANDLE line = NewLineBefore(anchor);
        ASSERT_NE(line, 0);
        EXPECT_EQ(editor.document.lineCount, 3) << "lineCount is the caller's";
        LineNode fields = Fields(line);
        EXPECT_EQ(fields.expanded, 1);
        EXPECT_EQ(fields.length, 0);
        EXPECT_EQ(fields.marked, 0);
        EXPECT_EQ(Fields(anchor).prev, line);
        const char *text = static_cast<const char *>(GlobalLock(fields.text));
        // Compares the whole buffer and not just the text up to the first terminator, so every
        // byte of a new line must be zero.
        EXPECT_EQ(std::string(text, kExpandedTextBytes), std::string(kExpandedTextBytes, '\0'));
        GlobalUnlock(fields.text);
        editor.document.lineCount++;
        if (c.anchor == 0) editor.document.currentIndex = 1;  // a line was put before the cursor
        ExpectWhole();
        EXPECT_EQ(Read(), c.after);
        Discard();
    }
}

TEST_F(LineListTest, DeleteLineUnlinksAndMovesTheCursorOff) {
    Build({"a", "b", "c"});
    ASSERT_NE(ExpandLine(Node(1)), nullptr);  // an expanded line is freed with its lock
    editor.document.currentLine = Node(0);
    // Taken before the deletion, because afterwards index 2 no longer names this node. The cursor
    // stands before the deleted line, so its index needs no mending.
    HANDLE follower = Node(2);
    EXPECT_EQ(DeleteLine(Node(1)), follower);
    EXPECT_EQ(editor.document.lineCount, 2);
    EXPECT_EQ(editor.document.currentLine, Node(0));
    ExpectWhole();
    EXPECT_EQ(Read(), Lines({"a", "c"}));

    // Deleting the cursor's line, the last one, leaves the cursor on tailNode.
    editor.document.currentLine = Node(1);
    editor.document.currentIndex = 1;
    EXPECT_EQ(DeleteLine(editor.document.currentLine), editor.document.tailNode);
    EXPECT_EQ(editor.document.currentLine, editor.document.tailNode);
    // The index is unchanged, yet now equals lineCount, since the count fell from 2 to 1; that is
    // the right position for tailNode.
    EXPECT_EQ(editor.document.currentIndex, 1);
    ExpectWhole();
    EXPECT_EQ(Read(), Lines({"a"}));
}

TEST_F(LineListTest, DeleteLineRangeCountsWhatItDeleted) {
    // The current line stands at `current`; inside the run it moves to the
    // node after it, elsewhere it stays. currentIndex is the caller's to
    // mend: `indexAfter` is where the current line then stands.
    struct Case {
        int first, last, current;
        SHORT count;
        Lines left;
        int indexAfter;
    };
    // In the second case the cursor on "2" lies inside 1..3 and moves to "4", which is then at
    // index 1. In the last it stands on "4" outside 1..2 and stays, but two lines before it are
    // gone, so its index falls from 4 to 2.
    const Case cases[] = {
        {2, 2, 2, 1, {"0", "1", "3", "4"}, 2},
        {1, 3, 2, 3, {"0", "4"}, 1},
        {0, 4, 0, 5, {}, 0},
        {3, 4, 4, 2, {"0", "1", "2"}, 3},
        {1, 2, 4, 2, {"0", "3", "4"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        Build({"0", "1", "2", "3", "4"});
        editor.document.currentLine = Node(c.current);
        editor.document.currentIndex = SHORT(c.current);
        bool inside = c.current >= c.first && c.current <= c.last;
        // Worked out before the deletion, while the indexes still name the old lines. When the
        // range reaches the last line, the node after it is tailNode.
        HANDLE follower = inside ? Fields(Node(c.last)).next : Node(c.current);
        EXPECT_EQ(DeleteLineRange(Node(c.first), Node(c.last)), c.count);
        EXPECT_EQ(editor.document.currentLine, follower);
        EXPECT_EQ(editor.document.lineCount, SHORT(5 - c.count));
        editor.document.currentIndex = SHORT(c.indexAfter);
        ExpectWhole();
        EXPECT_EQ(Read(), c.left);
        Discard();
    }
}

TEST_F(LineListTest, IsLineMarkedReadsTheFlag) {
    Build({"a", "b"});
    // Any nonzero flag has to read as 1, so a value other than 1 is stored.
    LockNode(Node(1))->marked = 7;
    UnlockNode(Node(1));
    EXPECT_EQ(IsLineMarked(Node(0)), 0);
    EXPECT_EQ(IsLineMarked(Node(1)), 1);
    ExpectWhole();
}

// --- the whole list -----------------------------------------------------

TEST_F(LineListTest, FreeLineListOfNoLinesFreesTheTwoSentinels) {
    Build({});
    EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore_ + 2);
    FreeLineList(editor.document.headNode, editor.document.tailNode);
    EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore_);
    // The list is gone, so TearDown must not find a head to free.
    editor.document.headNode = 0;
}

TEST_F(LineListTest, FreeLineListFreesBothFormsAndHeldLocks) {
    Build({"a", "b", "c", std::string(400, 'x')});
    ASSERT_NE(ExpandLine(Node(0)), nullptr);
    // Leaves a second expanded, locked line in the list. lineCount is not raised, because
    // FreeLineList is given just the two ends.
    ASSERT_NE(NewLineBefore(Node(2)), 0);
    FreeLineList(editor.document.headNode, editor.document.tailNode);
    EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore_);
    editor.document.headNode = 0;
}

// --- refused allocations ------------------------------------------------

TEST_F(LineListTest, CreateLineListRefusedFreesWhatItTook) {
    for (int refused = 1; refused <= 4; refused++) {
        SCOPED_TRACE(refused);
        // A value no refusal should leave behind: the zeros expected below must have been written
        // by the call itself.
        editor.document.headNode = editor.document.tailNode = editor.document.currentLine = 7;
        MemoryTestFailAllocation(refused);
        EXPECT_FALSE(CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                                    &editor.document.currentLine));
        EXPECT_EQ(editor.document.headNode, 0);
        EXPECT_EQ(editor.document.tailNode, 0);
        EXPECT_EQ(editor.document.currentLine, 0);
        // When the fourth allocation is refused, three blocks have already been taken and all of
        // them must be given back.
        EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore_);
    }
    MemoryTestFailAllocation(5);  // one past its four allocations
    EXPECT_TRUE(CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                               &editor.document.currentLine));
    editor.document.lineCount = 1;
    ExpectWhole();
}

TEST_F(LineListTest, NewLineBeforeRefusedLeavesTheListAsItWas) {
    Build({"a", "b"});
    for (int refused : {1, 2}) {  // the node, then its text
        SCOPED_TRACE(refused);
        // When the text is refused the node already exists, so the call has to free it and keep it
        // out of the links; an equal block count and ExpectWhole check the two halves.
        size_t live = MemoryTestLiveBlocks();
        MemoryTestFailAllocation(refused);
        EXPECT_EQ(NewLineBefore(Node(1)), 0);
        EXPECT_EQ(MemoryTestLiveBlocks(), live);
        ExpectWhole();
        EXPECT_EQ(Read(), Lines({"a", "b"}));
    }
}

TEST_F(LineListTest, ExpandLineRefusedLeavesTheLineCompact) {
    Build({"abc"});
    MemoryTestFailAllocation(1);
    EXPECT_EQ(ExpandLine(editor.document.currentLine), nullptr);
    EXPECT_EQ(Fields(editor.document.currentLine).expanded, 0);
    ExpectWhole();
    EXPECT_EQ(Read(), Lines({"abc"}));
    // The refusal set above was for one allocation and the failed call used it up, so this
    // succeeds without AllowAllocations.
    EXPECT_NE(ExpandLine(editor.document.currentLine), nullptr)
        << "the next try, with memory, works";
    ExpectWhole();
}

TEST_F(LineListTest, CompactLineRefusedStaysExpandedInPlace) {
    Build({""});
    char *text = ExpandLine(editor.document.currentLine);
    std::strcpy(text, "kept");
    MemoryTestFailAllocation(1);
    EXPECT_FALSE(CompactLine(editor.document.currentLine));
    EXPECT_EQ(Fields(editor.document.currentLine).expanded, 1);
    // The caller may go on editing through the pointer it holds: a refused shrink leaves the block
    // at its address, with its one lock and full size.
    EXPECT_EQ(ExpandLine(editor.document.currentLine), text);
    EXPECT_STREQ(text, "kept");
    ExpectWhole();
}

TEST_F(LineListTest, StepEditingRefused) {
    struct Case {
        const char *name;
        HANDLE (*step)(HANDLE, char **);
        int from, to;
        int refused;  // 1: expanding the line stepped to; 2: shrinking the line left
        bool moves;
    };
    // The line stepped to is expanded before the line left is shrunk. A refusal of the first
    // therefore cancels the step with nothing changed, while a refusal of the second comes too
    // late to cancel it and leaves two expanded lines, which is wasteful but loses no text.
    const Case cases[] = {
        {"down, expansion refused", StepDownEditing, 0, 1, 1, false},
        {"up, expansion refused", StepUpEditing, 1, 0, 1, false},
        {"down, shrink refused", StepDownEditing, 0, 1, 2, true},
        {"up, shrink refused", StepUpEditing, 1, 0, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Build({"top", "bottom"});
        editor.document.currentLine = Node(c.from);
        editor.document.currentIndex = SHORT(c.from);
        char *kept = ExpandLine(editor.document.currentLine);
        editor.document.lineText = kept;
        // Set after the current line was expanded, since that takes an allocation too and would
        // shift the numbering of the refusals.
        MemoryTestFailAllocation(c.refused);
        HANDLE landed = c.step(editor.document.currentLine, &editor.document.lineText);
        AllowAllocations();
        if (c.moves) {
            EXPECT_EQ(landed, Node(c.to));
            EXPECT_EQ(editor.document.currentIndex, c.to);
            EXPECT_STREQ(editor.document.lineText, c.to == 0 ? "top" : "bottom");
            EXPECT_EQ(Fields(Node(c.from)).expanded, 1) << "the line left could not shrink";
            editor.document.currentLine = landed;
        } else {
            EXPECT_EQ(landed, editor.document.currentLine);
            EXPECT_EQ(editor.document.lineText, nullptr);
            EXPECT_EQ(editor.document.currentIndex, c.from);
            EXPECT_EQ(Fields(Node(c.to)).expanded, 0);
            // After a cancelled step the old address is still good, although lineText was set to
            // null.
            EXPECT_EQ(ExpandLine(editor.document.currentLine), kept);
        }
        ExpectWhole();
        EXPECT_EQ(Read(), Lines({"top", "bottom"}));
        Discard();
    }
}

// An editing session run with memory running out after every possible
// number of allocations: each refusal is reported, and whatever stage the
// session reached, the list is whole and holds every line's text.
TEST_F(LineListTest, MemoryRunningOutMidSessionLosesNothing) {
    bool finished = false;
    for (int allowed = 0; !finished; allowed++) {
        // The limit makes a session that fails every time end as a test failure rather than run on
        // for ever.
        ASSERT_LT(allowed, 50) << "the session never ran to its end";
        SCOPED_TRACE(allowed);
        Build({"alpha", "beta", "gamma"});
        // Set after Build, so the allowance is spent by the session alone.
        MemoryTestFailAllocationsAfter(allowed);
        // Assumed true at the start of each round and cleared by any refusal; the outer loop ends
        // with the first round that had enough memory throughout.
        finished = true;
        editor.document.lineText = ExpandLine(editor.document.currentLine);
        finished &= editor.document.lineText != nullptr;
        // Four steps are more than three lines need: two reach "gamma" and the rest test stepping
        // at the end. A null lineText after a refusal ends the loop early.
        for (int step = 0; step < 4 && editor.document.lineText; step++) {
            HANDLE at = editor.document.currentLine;
            editor.document.currentLine = StepDownEditing(at, &editor.document.lineText);
            finished &= editor.document.lineText != nullptr;
            if (editor.document.lineText && editor.document.currentLine != at) {
                HANDLE line = NewLineBefore(editor.document.currentLine);
                finished &= line != 0;
                if (line) {
                    editor.document.lineCount++;
                    // The new line lies before the cursor, so the index rises once more on top of
                    // the step's own count. Without refusals it goes 0, 1, 2, 3, 4, with "gamma"
                    // fifth of five lines.
                    editor.document.currentIndex++;
                }
            }
        }
        while (editor.document.currentLine != Node(0)) {
            HANDLE at = editor.document.currentLine;
            char *text = nullptr;
            editor.document.currentLine = StepUpEditing(at, &text);
            finished &= text != nullptr;
            // Above the first line a step that returns the same node was refused; trying again
            // under the same limit could loop for ever.
            if (editor.document.currentLine == at) break;
        }
        // The cast matters because &= works on bits: a nonzero BOOL such as 2 would turn true into
        // 0, although it means success.
        finished &= (bool)CompactLine(editor.document.currentLine);
        AllowAllocations();
        ExpectWhole();
        Lines kept;
        for (const std::string &line : Read())
            if (!line.empty()) kept.push_back(line);
        // How many empty lines were inserted depends on where memory ran out, so they are left out
        // of the comparison; the three original texts must remain, in order.
        EXPECT_EQ(kept, Lines({"alpha", "beta", "gamma"}));
        Discard();
    }
}

}  // namespace
