// SPDX-License-Identifier: MIT
// What the benchmarks of documents and files share: a temporary directory,
// files of lines made once, and a document built, read, written and
// cleared through the editor's own routines.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EditorState.h"
#include "files/TextFile.h"
#include "text/LineList.h"
#include "win/testing/files.h"
#include "win/testing/memory.h"
#include "win/win.h"

namespace bench_documents {

// A directory of the run's own (TMPDIR or /tmp), removed at exit.
inline const std::string &Directory() {
    static std::string directory;
    if (directory.empty()) {
        const char *base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/bench-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) std::abort();
        directory = name.data();
        std::atexit([] { std::system(("rm -rf '" + directory + "'").c_str()); });
    }
    return directory;
}

// `lines` CR LF lines of `width` printable characters.
inline std::string FileBytes(int lines, size_t width) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(lines) * (width + 2));
    for (int i = 0; i < lines; i++) {
        for (size_t c = 0; c < width; c++) bytes += static_cast<char>('!' + (i + c) % 94);
        bytes += "\r\n";
    }
    return bytes;
}

// A file of FileBytes(lines, width) in Directory().
inline std::string MakeFile(int lines, size_t width, std::string *bytesOut = nullptr) {
    std::string path =
        Directory() + "/lines-" + std::to_string(lines) + "x" + std::to_string(width) + ".txt";
    std::string bytes = FileBytes(lines, width);
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
    if (bytesOut) *bytesOut = bytes;
    return path;
}

// Two handles a line, two for the sentinels and one for the reading buffer:
// the most lines one document can hold in 65,535 handles.
constexpr int kMostLines = (65535 - 3) / 2;

// The largest document: kMostLines lines of 255 characters, made once.
inline const std::string &BigFile() {
    static std::string path = MakeFile(kMostLines, 255);
    return path;
}

// A fresh heap and an empty document: the two sentinels and no line. The
// clipboard gives its block back first, as the reset frees every block.
inline void StartEmptyDocument() {
    if (OpenClipboard(0)) {
        EmptyClipboard();
        CloseClipboard();
    }
    MemoryTestReset();
    editor = EditorState{};
    if (!CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                        &editor.document.currentLine))
        std::abort();
    DeleteLine(editor.document.currentLine);
    editor.document.lineCount = 0;
}

inline void ClearDocument() {
    if (editor.document.lineCount > 0)
        DeleteLineRange(NodeAfter(editor.document.headNode), NodeBefore(editor.document.tailNode));
    editor.document.lineCount = 0;
    editor.block.blockMarked = 0;
}

// Reads a CR LF file (of UTF-8 text with TEXTFORM_UTF8) as the
// document's lines; returns how many.
inline SHORT ReadDocument(const std::string &path, SHORT form = 0) {
    OFSTRUCT record{};
    TextFileInfo info{};
    SHORT lines = FileRead(path.c_str(), &record, editor.document.headNode,
                           editor.document.tailNode, kMaxDocumentLines, form, &info);
    if (info.result != TEXTFILE_OK) std::abort();
    editor.document.lineCount = lines;
    return lines;
}

// Writes the document to out.txt in Directory() with FileWrite, with the
// file layer's final flush or with the sync refused (every byte written
// and staged, the new file dropped).
inline void WriteDocumentOnce(bool refuseSync, SHORT form = 0) {
    static const std::string out = Directory() + "/out.txt";
    if (refuseSync) FilesTestFailSync(true);
    OFSTRUCT record{};
    SHORT written = FileWrite(out.c_str(), &record, editor.document.headNode,
                              editor.document.tailNode, form, nullptr);
    if (written != (refuseSync ? 0 : 1)) std::abort();
    FilesTestReset();
}

}  // namespace bench_documents
