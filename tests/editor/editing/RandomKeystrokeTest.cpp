// SPDX-License-Identifier: MIT
// Random keystroke sequences over documents of empty, full (255), 254-,
// 256-character and longer lines, in both modes, with the checking memory
// mode on. The keys include the block, search, Goto, Block Load, Block
// Save, Print, Change All, Undo and Redo commands with their dialogs answered, and a
// cut of the last line, which leaves the caret on no line: the first
// sequences begin with that cut and then each key in turn. After each key
// but Undo and Redo, a change of the document has marked it modified; after
// each sequence, nothing is left open on the screen, the line list is whole
// and the cursor and caret agree with it, the document saved gives back its
// lines, and the screen shows the document, the rows on it equal to the
// rows repainted from scratch. Then every step is undone, which gives back
// the document as it was loaded, unmodified, and redone, which gives back
// the edited one, each time with the list whole and the screen true.
//
// The seed and the number of sequences are fixed for CI;
// TAMSA_KEYS_SEED and TAMSA_KEYS_SEQUENCES run it longer (see the README);
// TAMSA_KEYS_FIRST starts at a later sequence of the seed and
// TAMSA_KEYS_VERBOSE names each sequence and its document as it starts.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "core/System.h"
#include "editor/editing/EditingTestSupport.h"
#include "editor/search/SearchTestSupport.h"
#include "files/TextFile.h"
#include "frame/Commands.h"
#include "text/History.h"
#include "text/LineList.h"

namespace {

using namespace editing_test;
using RandomKeystrokeTest = EditorTest;

struct Key {
    const char *name;
    void (*press)();
    int weight;
    void (*answer)() = nullptr;  // typed into the dialog the key opens, a step later
};

// Ctrl+End, Shift+Down, Delete: the caret is left on the row after the
// last line, where no line is.
void CutTheLastLine() {
    headless::Press(VK_END, {VK_CONTROL});
    headless::Press(VK_DOWN, {VK_SHIFT});
    headless::Press(VK_DELETE);
}

// The file Block Load reads and the one Block Save writes.
std::string loadPath, blockPath;

// The keys of the main window and the commands with dialogs, each with
// what is typed into its dialog.
const std::vector<Key> &Keys() {
    static const std::vector<Key> keys = {
        {"x", [] { headless::Type("x"); }, 12},
        {"space", [] { headless::Type(" "); }, 3},
        {"Backspace", [] { headless::Press(VK_BACK); }, 4},
        {"Delete", [] { headless::Press(VK_DELETE); }, 4},
        {"Tab", [] { headless::Press(VK_TAB); }, 2},
        {"Enter", [] { headless::Press(VK_RETURN); }, 3},
        {"Left", [] { headless::Press(VK_LEFT); }, 3},
        {"Right", [] { headless::Press(VK_RIGHT); }, 5},
        {"Up", [] { headless::Press(VK_UP); }, 3},
        {"Down", [] { headless::Press(VK_DOWN); }, 3},
        {"Home", [] { headless::Press(VK_HOME); }, 1},
        {"End", [] { headless::Press(VK_END); }, 2},
        {"Page Up", [] { headless::Press(VK_PRIOR); }, 1},
        {"Page Down", [] { headless::Press(VK_NEXT); }, 1},
        {"Ctrl+Home", [] { headless::Press(VK_HOME, {VK_CONTROL}); }, 1},
        {"Ctrl+End", [] { headless::Press(VK_END, {VK_CONTROL}); }, 1},
        {"Insert", [] { headless::Press(VK_INSERT); }, 1},
        {"Shift+Up", [] { headless::Press(VK_UP, {VK_SHIFT}); }, 2},
        {"Shift+Down", [] { headless::Press(VK_DOWN, {VK_SHIFT}); }, 3},
        {"Shift+Del", [] { headless::Press(VK_DELETE, {VK_SHIFT}); }, 1},
        {"Ctrl+Ins", [] { headless::Press(VK_INSERT, {VK_CONTROL}); }, 1},
        {"Shift+Ins", [] { headless::Press(VK_INSERT, {VK_SHIFT}); }, 1},
        {"F9", [] { headless::Press(VK_F9); }, 1},
        {"F10", [] { headless::Press(VK_F10); }, 1},
        {"Shift+F8", [] { headless::Press(VK_F8, {VK_SHIFT}); }, 1},
        {"Ctrl+Backspace", [] { headless::Press(VK_BACK, {VK_CONTROL}); }, 1},
        {"Ctrl+Z", [] { headless::Press('Z', {VK_CONTROL}); }, 3},
        {"Alt+Backspace", [] { headless::Press(VK_BACK, {VK_MENU}); }, 1},
        {"Ctrl+Y", [] { headless::Press('Y', {VK_CONTROL}); }, 2},
        {"Ctrl+Shift+Z",
         [] {
             headless::Press('Z', {VK_CONTROL, VK_SHIFT});
         },
         1},
        {"cut the last line", CutTheLastLine, 2},
        {"Shift+F2", [] { headless::Press(VK_F2, {VK_SHIFT}); }, 1, [] { EnterName(loadPath); }},
        {"Ctrl+F2", [] { headless::Press(VK_F2, {VK_CONTROL}); }, 1, [] { EnterName(blockPath); }},
        {"F5", [] { headless::Press(VK_F5); }, 1,
         [] {
             search_test::TypeSearchTexts("b");
             headless::Press(VK_RETURN);
         }},
        {"Shift+F5", [] { headless::Press(VK_F5, {VK_SHIFT}); }, 1,
         [] {
             static const std::string with = "xyz";
             search_test::TypeSearchTexts("c", &with);
             headless::Press(VK_RETURN);
         }},
        {"Change All", [] { headless::Press(VK_F5, {VK_SHIFT}); }, 1,
         [] {
             static const std::string with = "cc";
             search_test::TypeSearchTexts("c", &with);
             headless::Press('A', {VK_MENU});
         }},
        {"Ctrl+F5", [] { headless::Press(VK_F5, {VK_CONTROL}); }, 1},
        {"F8", [] { headless::Press(VK_F8); }, 1,
         [] {
             headless::Type("2");
             headless::Press(VK_RETURN);
         }},
        {"Print", [] { Command(CMD_PRINT); }, 1},
    };
    return keys;
}

const Key &CutLastLineKey() {
    for (const Key &key : Keys())
        if (key.press == CutTheLastLine) return key;
    std::abort();
}

// Closes what a key left on the screen, one key a step: Escape cancels a
// dialog and answers an OK box; Enter gives a Yes/No box its default (No),
// which may leave the dialog behind it up for the Escape after.
const WORD kClosingKeys[] = {VK_ESCAPE, VK_RETURN, VK_ESCAPE};
void CloseBoxes(WORD vk) {
    if (ActiveBox()) headless::Press(vk);
}

unsigned long EnvNumber(const char *name, unsigned long fallback) {
    const char *value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

std::vector<std::string> RandomDocument(std::mt19937 &random) {
    const size_t lengths[] = {0, 0, 3, 20, 254, 255, 256, 300};
    std::vector<std::string> lines(random() % 12);
    for (std::string &line : lines) line = Letters(static_cast<int>(lengths[random() % 8]));
    return lines;
}

// A key that changed the document marked it modified; Undo and Redo may
// bring it back to the state it was loaded in.
bool IsHistoryKey(const char *key) {
    for (const char *name : {"Ctrl+Backspace", "Ctrl+Z", "Alt+Backspace", "Ctrl+Y", "Ctrl+Shift+Z"})
        if (std::strcmp(key, name) == 0) return true;
    return false;
}

void ExpectChangeMarked(const std::vector<std::string> &before, const std::vector<std::string> &now,
                        const std::string &trace, const char *key) {
    if (now != before && !IsHistoryKey(key)) {
        EXPECT_EQ(editor.document.modified, 1)
            << trace << ": " << key << " changed the document unmarked";
    }
}

// The document written with the file writer, read back as bytes.
std::string SavedBytes(const std::string &path) {
    OFSTRUCT record{};
    EXPECT_EQ(FileWrite(path.c_str(), &record, editor.document.headNode, editor.document.tailNode,
                        0, nullptr),
              1);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Whether repainting the whole window from scratch leaves the screen as it was.
bool RepaintChangesNothing() {
    std::vector<uint32_t> before = headless::Screen().pixels();
    InvalidateRect(editor.frame.mainWindow, nullptr, TRUE);
    UpdateWindow(editor.frame.mainWindow);
    return headless::Screen().pixels() == before;
}

TEST_F(RandomKeystrokeTest, SequencesKeepTheListTheFileAndTheScreenTrue) {
    // Undoes (or redoes) every step, through the window procedure, and
    // checks that the document, the list and the screen arrive where they should.
    auto walkHistory = [](WORD command, const std::vector<std::string> *expected,
                          const std::string &trace) {
        auto more = [command] { return command == CMD_UNDO ? CanUndo() : CanRedo(); };
        for (int steps = 0; steps < 1000 && more(); ++steps)
            SendMessage(editor.frame.mainWindow, WM_COMMAND, command, 0);
        EXPECT_FALSE(more()) << trace;
        if (expected) {
            EXPECT_EQ(DocumentLines(), *expected) << trace;
        }
        ExpectListWhole(trace);
        UpdateWindow(editor.frame.mainWindow);
        EXPECT_TRUE(ViewShowsDocument()) << trace;
        EXPECT_TRUE(RepaintChangesNothing()) << trace << ": rows left stale on the screen";
    };
    const unsigned long seed = EnvNumber("TAMSA_KEYS_SEED", 15);
    const unsigned long sequences = EnvNumber("TAMSA_KEYS_SEQUENCES", 40);
    const unsigned long first = EnvNumber("TAMSA_KEYS_FIRST", 0);  // to replay one that failed
    const int keysPerSequence = 30;
    const std::string saved = configHome_ + "/saved.txt";
    loadPath = configHome_ + "/load.txt";
    blockPath = configHome_ + "/block.txt";
    std::ofstream(loadPath, std::ios::binary) << "one\r\n" << Letters(300) << "\r\n\r\n";
    WriteProfile("[windows]\ndevice=Office,RECORD,LPT1:\n");
    std::mt19937 random(static_cast<unsigned>(seed));
    int total = 0;
    for (const Key &key : Keys()) total += key.weight;

    // 80 whole cells and a partly visible one, which must follow its row.
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(643, 400); }};
    auto before = std::make_shared<std::vector<std::string>>();
    auto trace = std::make_shared<std::string>();
    for (unsigned long sequence = 0; sequence < sequences; ++sequence) {
        std::vector<std::string> lines = RandomDocument(random);
        SHORT insert = static_cast<SHORT>(random() % 2), indent = static_cast<SHORT>(random() % 2);
        SHORT line = lines.empty() ? 0 : static_cast<SHORT>(random() % lines.size());
        SHORT column = static_cast<SHORT>(random() % 256);  // the caret goes no further
        std::vector<const Key *> pressed;
        std::string name =
            "seed " + std::to_string(seed) + ", sequence " + std::to_string(sequence) + ":";
        for (int i = 0; i < keysPerSequence; ++i) {
            int pick = static_cast<int>(random() % total);
            for (const Key &key : Keys())
                if ((pick -= key.weight) < 0) {
                    pressed.push_back(&key);
                    break;
                }
        }
        // The first sequences start with the last line cut and then each
        // key in turn: every key and command meets a caret on no line.
        if (sequence < Keys().size()) {
            pressed[0] = &CutLastLineKey();
            pressed[1] = &Keys()[sequence];
        }
        for (const Key *key : pressed) name += std::string(" ") + key->name;
        if (sequence < first) continue;
        steps.push_back([=] {
            if (std::getenv("TAMSA_KEYS_VERBOSE")) {
                std::fprintf(stderr, "%s\n  insert %d, indent %d, caret %d:%d, lines", name.c_str(),
                             insert, indent, line, column);
                for (const std::string &text : lines) std::fprintf(stderr, " %zu", text.size());
                std::fprintf(stderr, "\n");
            }
            LoadLines(lines);
            SetInsertMode(insert);
            editor.frame.autoIndent = indent;
            PutCaret(line, column, 0, column > 200 ? 200 : 0);
            *trace = name;
        });
        // One key a step, so that each change is seen to mark the document;
        // a dialog's answer and the boxes it leaves take steps of their own.
        for (size_t k = 0; k < pressed.size(); ++k) {
            steps.push_back([=] {
                if (k > 0)
                    ExpectChangeMarked(*before, DocumentLines(), *trace, pressed[k - 1]->name);
                *before = DocumentLines();
                pressed[k]->press();
            });
            if (pressed[k]->answer) {
                steps.push_back(pressed[k]->answer);
                for (WORD vk : kClosingKeys) steps.push_back([vk] { CloseBoxes(vk); });
            }
        }
        steps.push_back([=] {
            ExpectChangeMarked(*before, DocumentLines(), *trace, pressed.back()->name);
            ExpectListWhole(*trace);
            EXPECT_EQ(ActiveBox(), 0) << *trace << ": a dialog or box is still open";
            EXPECT_TRUE(IsWindowEnabled(editor.frame.mainWindow)) << *trace;
            std::vector<std::string> now = DocumentLines();
            std::string bytes;
            for (const std::string &text : now) bytes += text + "\r\n";
            EXPECT_EQ(SavedBytes(saved), bytes) << *trace;
            EXPECT_TRUE(ViewShowsDocument()) << *trace;
            EXPECT_TRUE(RepaintChangesNothing()) << *trace << ": rows left stale on the screen";
            if (now != lines) {
                EXPECT_EQ(editor.document.modified, 1) << *trace;
            }
            // The steps the sequence undid redone: the last edit's document.
            walkHistory(CMD_REDO, nullptr, *trace + ": redone first");
            std::vector<std::string> edited = DocumentLines();
            // Every step undone: the document as loaded, unmodified.
            walkHistory(CMD_UNDO, &lines, *trace + ": undone");
            EXPECT_EQ(editor.document.modified, 0) << *trace << ": undone";
            // Every step redone: the edited document again.
            walkHistory(CMD_REDO, &edited, *trace + ": redone");
            EXPECT_EQ(editor.document.modified, CanUndo() ? 1 : 0) << *trace << ": redone";
            // Nothing stays marked into the next document.
            headless::Press(VK_DELETE, {VK_SHIFT});
        });
    }
    RunEditor(steps);
    std::printf("%lu keystroke sequences of %d keys, seed %lu\n", sequences, keysPerSequence, seed);
}

}  // namespace
