// SPDX-License-Identifier: MIT
// The text file reader and writer against the line-end rule, on any bytes:
// the examination's verdict and the reader's lines agree with the rule
// applied to the whole file at once, the writer gives back the same bytes
// (a last line without an end gains one unless that changes how the file
// reads), and what was written reads back as the same lines. Then the
// bytes parted at their NULs are lines as pasting and typing leave them
// (CR and LF anywhere): written in either form they read back as the same
// lines, LF ends kept unless a line needs CR LF, or, when a line holds a
// CR LF pair, the writer refuses and the file stays. The one pass that
// finds the form as it reads agrees with the examination, and reads the
// same lines whenever it reads the file whole. Nothing is leaked and no
// stale handle is used.
#include <cstring>
#include <string>
#include <vector>

#include "EditorState.h"
#include "FuzzSupport.h"
#include "files/TextFile.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"
#include "text/LineRun.h"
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
    for (HANDLE node = NodeAfter(editor.document.headNode); node != editor.document.tailNode;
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
    SHORT count = FileRead(path.c_str(), &record, editor.document.headNode,
                           editor.document.tailNode, kMaxDocumentLines, examined.lfLines, &info);
    FUZZ_CHECK(info.result == TEXTFILE_OK);
    FUZZ_CHECK(count == examined.lines);
    FUZZ_CHECK(info.lfLines == examined.lfLines);
    editor.document.lineCount = count;
    *lines = DocumentLines();
    FUZZ_CHECK(lines->size() == size_t(count));
    return examined;
}

void ClearDocument() {
    HANDLE first = NodeAfter(editor.document.headNode);
    if (first != editor.document.tailNode)
        DeleteLineRange(first, NodeBefore(editor.document.tailNode));
    editor.document.lineCount = 0;
}

// Adds a compact line of any text at the end of the document.
void AppendLine(const std::string &text) {
    LineRun run{};
    FUZZ_CHECK(AppendRunLine(&run, text.data(), DWORD(text.size()), 0));
    LinkLineRun(&run, editor.document.tailNode);
}

// The first line holding a CR LF pair, or -1.
long LineHoldingPair(const Lines &lines) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("\r\n") != std::string::npos) return long(i);
    return -1;
}

// Whether LF ends would change the lines: one holds an LF, or one before
// the last ends in CR.
bool NeedCrLf(const Lines &lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (line.find('\n') != std::string::npos) return true;
        if (i + 1 < lines.size() && !line.empty() && line.back() == '\r') return true;
    }
    return false;
}

void CheckLinesReadBack(const Lines &lines, const std::string &out, size_t mostLines) {
    if (lines.size() > mostLines) return;
    for (const std::string &line : lines)
        if (line.size() > kMaxFileLineChars) return;
    const long pair = LineHoldingPair(lines);
    for (SHORT form : {SHORT(0), SHORT(TEXTFORM_LF)}) {
        ClearDocument();
        for (const std::string &line : lines) AppendLine(line);
        const std::string before = fuzzsupport::ReadWholeFile(out);
        TextFileInfo info{};
        OFSTRUCT record{};
        SHORT written = FileWrite(out.c_str(), &record, editor.document.headNode,
                                  editor.document.tailNode, form, &info);
        if (pair >= 0) {
            FUZZ_CHECK(written == 0 && info.result == TEXTFILE_LINE_HOLDS_END);
            FUZZ_CHECK(info.lines == pair);
            FUZZ_CHECK(fuzzsupport::ReadWholeFile(out) == before);
            continue;
        }
        FUZZ_CHECK(written == 1 && info.result == TEXTFILE_OK);
        FUZZ_CHECK(info.lfLines == (form == TEXTFORM_LF && !NeedCrLf(lines) ? 1 : 0));
        ClearDocument();
        Lines again;
        FUZZ_CHECK(ExamineAndRead(out, &again).result == TEXTFILE_OK);
        FUZZ_CHECK(again == lines);
    }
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
    FUZZ_CHECK(CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                              &editor.document.currentLine));
    DeleteLine(editor.document.currentLine);
    editor.document.lineCount = 0;

    const Model m = Apply(bytes);
    LineRun run{};
    TextFileInfo found{};
    OFSTRUCT foundRecord{};
    DWORD restAt = 0;
    const TextFileRoom room = RoomNow(kMaxDocumentLines);
    const BOOL whole = FileReadWhole(in.c_str(), &foundRecord, &room, &run, &restAt, &found);
    if (whole) LinkLineRunBetween(&run, editor.document.headNode, editor.document.tailNode);
    const Lines onePass = DocumentLines();
    ClearDocument();
    Lines lines;
    TextFileInfo examined = ExamineAndRead(in, &lines);
    if (whole) {
        FUZZ_CHECK(examined.result == TEXTFILE_OK);
        FUZZ_CHECK(found.lines == examined.lines && found.lfLines == examined.lfLines);
        FUZZ_CHECK(found.kind == examined.kind);
        FUZZ_CHECK(onePass.size() == lines.size());  // memory never runs short here
        if (examined.kind != TEXT_UTF8) FUZZ_CHECK(onePass == lines);  // else turned into ANSI
    } else {
        FUZZ_CHECK(onePass.empty());
        // Given up only for a refusal or a guess proved wrong.
        FUZZ_CHECK(examined.result != TEXTFILE_OK || found.result == TEXTFILE_OK);
    }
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

        TextFileInfo written{};
        OFSTRUCT record{};
        FUZZ_CHECK(FileWrite(out.c_str(), &record, editor.document.headNode,
                             editor.document.tailNode, m.lfLines, &written) == 1);
        FUZZ_CHECK(written.result == TEXTFILE_OK);
        FUZZ_CHECK(written.lfLines == m.lfLines);
        FUZZ_CHECK(fuzzsupport::ReadWholeFile(out) == WrittenBack(bytes, m));

        ClearDocument();
        Lines again;
        TextFileInfo reread = ExamineAndRead(out, &again);
        FUZZ_CHECK(reread.result == TEXTFILE_OK);
        FUZZ_CHECK(again == m.lines);
        FUZZ_CHECK(reread.lfLines == m.lfLines || m.lines.empty());
    }
    Lines parts;
    if (!bytes.empty()) {
        size_t from = 0;
        for (size_t at; (at = bytes.find('\0', from)) != std::string::npos; from = at + 1)
            parts.push_back(bytes.substr(from, at - from));
        parts.push_back(bytes.substr(from));
    }
    CheckLinesReadBack(parts, out, mostLines);
    FreeLineList(editor.document.headNode, editor.document.tailNode);
    FUZZ_CHECK(MemoryTestLiveBlocks() == 0);
    FUZZ_CHECK(MemoryTestInvalidHandleUses() == 0);
    MemoryTestReset();
    return 0;
}
