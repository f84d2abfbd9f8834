// The text file reader and writer against the line-end rule, on any bytes:
// the examination's verdict and the reader's lines agree with the rule
// applied to the whole file at once, the writer gives back the same bytes
// (a last line without an end gains one unless that changes how the file
// reads), and what was written reads back as the same lines. Nothing is
// leaked and no stale handle is used.
#include <cstring>
#include <string>
#include <vector>

#include "EditorState.h"
#include "FuzzSupport.h"
#include "files/TextFile.h"
#include "text/LineList.h"
#include "win/testing/memory.h"

namespace {

using Lines = std::vector<std::string>;

// The rule on the whole file: a file holding a CR LF pair is one of CR LF
// lines, one holding only LFs one of LF lines; text after the last end is
// a last line.
struct Model {
    bool hasNul = false;
    SHORT lfLines = 0;
    Lines lines;
    size_t longest = 0;
};

Lines Split(const std::string &bytes, const std::string &end) {
    Lines lines;
    size_t from = 0;
    for (size_t at; (at = bytes.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(bytes.substr(from, at - from));
    if (from < bytes.size()) lines.push_back(bytes.substr(from));
    return lines;
}

Model Apply(const std::string &bytes) {
    Model m;
    m.hasNul = bytes.find('\0') != std::string::npos;
    bool pairs = bytes.find("\r\n") != std::string::npos;
    m.lfLines = !pairs && bytes.find('\n') != std::string::npos ? 1 : 0;
    m.lines = Split(bytes, pairs ? "\r\n" : "\n");
    for (const std::string &line : m.lines) m.longest = std::max(m.longest, line.size());
    return m;
}

// The bytes a save of the lines read gives.
std::string WrittenBack(const std::string &bytes, const Model &m) {
    if (bytes.empty()) return bytes;
    std::string end = m.lfLines ? "\n" : "\r\n";
    bool ended = bytes.size() >= end.size() &&
                 bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
    if (ended || (m.lfLines && bytes.back() == '\r')) return bytes;
    return bytes + end;
}

Lines DocumentLines() {
    Lines lines;
    for (HANDLE node = NodeAfter(editor.headNode); node != editor.tailNode;
         node = NodeAfter(node)) {
        FUZZ_CHECK(node != 0);
        LineNode *fields = LockNode(node);
        const char *text = static_cast<const char *>(GlobalLock(fields->text));
        FUZZ_CHECK(text && std::strlen(text) == size_t(fields->length));
        FUZZ_CHECK(GlobalSize(fields->text) == size_t(fields->length) + 1);
        lines.emplace_back(text);
        GlobalUnlock(fields->text);
        UnlockNode(node);
    }
    return lines;
}

// Examines and reads path into the empty document; the lines, or the
// examination's refusal.
TextFileInfo ExamineAndRead(const std::string &path, Lines *lines) {
    OFSTRUCT record{};
    TextFileInfo examined{};
    TextFileRoom room = RoomNow(kMaxDocumentLines);
    if (!FileExamine(path.c_str(), &record, &room, &examined)) return examined;
    TextFileInfo info{};
    SHORT count = FileRead(path.c_str(), &record, editor.headNode, editor.tailNode,
                           kMaxDocumentLines, examined.lfLines, &info);
    FUZZ_CHECK(info.result == TEXTFILE_OK);
    FUZZ_CHECK(count == examined.lines);
    FUZZ_CHECK(info.lfLines == examined.lfLines);
    editor.lineCount = count;
    *lines = DocumentLines();
    FUZZ_CHECK(lines->size() == size_t(count));
    return examined;
}

void ClearDocument() {
    HANDLE first = NodeAfter(editor.headNode);
    if (first != editor.tailNode) DeleteLineRange(first, NodeBefore(editor.tailNode));
    editor.lineCount = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string in = fuzzsupport::ScratchDirectory() + "/in.txt";
    const std::string out = fuzzsupport::ScratchDirectory() + "/out.txt";
    fuzzsupport::WriteWholeFile(in, bytes);
    MemoryTestReset();
    MemoryTestSetChecking(true);
    editor = EditorState{};
    FUZZ_CHECK(CreateLineList(&editor.headNode, &editor.tailNode, &editor.currentLine));
    DeleteLine(editor.currentLine);
    editor.lineCount = 0;

    const Model m = Apply(bytes);
    Lines lines;
    TextFileInfo examined = ExamineAndRead(in, &lines);
    // Two handles a line, beside the two ends and the reading buffer.
    const size_t mostLines = (65535 - 3) / 2;
    if (m.hasNul) {
        FUZZ_CHECK(examined.result == TEXTFILE_HAS_NUL);
    } else if (m.longest > kMaxFileLineChars) {
        FUZZ_CHECK(examined.result == TEXTFILE_LINE_TOO_LONG);
    } else if (m.lines.size() > mostLines) {
        FUZZ_CHECK(examined.result == TEXTFILE_TOO_MANY_LINES);
    } else {
        FUZZ_CHECK(examined.result == TEXTFILE_OK);
        FUZZ_CHECK(examined.lfLines == m.lfLines);
        FUZZ_CHECK(lines == m.lines);

        TextFileResult result = TEXTFILE_NO_MEMORY;
        OFSTRUCT record{};
        FUZZ_CHECK(FileWrite(out.c_str(), &record, editor.headNode, editor.tailNode, m.lfLines,
                             &result) == 1);
        FUZZ_CHECK(result == TEXTFILE_OK);
        FUZZ_CHECK(fuzzsupport::ReadWholeFile(out) == WrittenBack(bytes, m));

        ClearDocument();
        Lines again;
        TextFileInfo reread = ExamineAndRead(out, &again);
        FUZZ_CHECK(reread.result == TEXTFILE_OK);
        FUZZ_CHECK(again == m.lines);
        FUZZ_CHECK(reread.lfLines == m.lfLines || m.lines.empty());
    }
    FreeLineList(editor.headNode, editor.tailNode);
    FUZZ_CHECK(MemoryTestLiveBlocks() == 0);
    FUZZ_CHECK(MemoryTestInvalidHandleUses() == 0);
    MemoryTestReset();
    return 0;
}
