// SPDX-License-Identifier: MIT
#include "editor/files/TextFileTestSupport.h"

#include <cstdio>

#include "headless/Headless.h"

namespace textfiletest {

LineNode Fields(HANDLE node) {
    // The struct is copied out while the handle is locked, so the caller keeps no pointer into the
    // block, and changing the copy leaves the node as it was.
    LineNode fields = *static_cast<LineNode *>(GlobalLock(node));
    GlobalUnlock(node);
    return fields;
}

std::string Repeat(size_t n, char c) {
    return std::string(n, c);
}

// n lines "line 0001" ... of `width` characters, each followed by `end`.
std::string NumberedLines(int n, size_t width, const std::string &end) {
    std::string bytes;
    for (int i = 0; i < n; i++) {
        char head[16];
        std::snprintf(head, sizeof head, "line %04d", i);
        std::string line = head;
        line.resize(width, static_cast<char>('a' + i % 26));
        bytes += line + end;
    }
    return bytes;
}

// The lines of text separated by `end` (the text after the last end, when
// any, is a last line).
Lines Split(const std::string &bytes, const std::string &end) {
    // A trailing end adds no empty line: "a\nb\n" split at "\n" gives "a" and "b". end must not be
    // empty, or from would stop advancing.
    Lines lines;
    size_t from = 0;
    while (from < bytes.size()) {
        size_t at = bytes.find(end, from);
        if (at == std::string::npos) at = bytes.size();
        lines.push_back(bytes.substr(from, at - from));
        from = at + end.size();
    }
    return lines;
}

// Comparisons that name the first difference instead of printing texts of
// thousands of characters whole.
std::string Excerpt(const std::string &text, size_t at) {
    // Up to 8 characters of context come before the difference: at = 20 shows bytes 12 to 35. at
    // may equal the text's size but not pass it by more than 8, or substr throws.
    std::string part = text.substr(at > 8 ? at - 8 : 0, 24);
    std::string shown;
    for (char c : part) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    return "\"" + shown + "\" (" + std::to_string(text.size()) + " bytes)";
}

testing::AssertionResult BytesEqual(const char *actualExpr, const char *expectedExpr,
                                    const std::string &actual, const std::string &expected) {
    if (actual == expected) return testing::AssertionSuccess();
    // If one text is a prefix of the other, at ends at the shorter one's length.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) at++;
    return testing::AssertionFailure()
           << actualExpr << " and " << expectedExpr << " differ at byte " << at << ": "
           << Excerpt(actual, at) << " against " << Excerpt(expected, at);
}

testing::AssertionResult LinesEqual(const char *actualExpr, const char *expectedExpr,
                                    const Lines &actual, const Lines &expected) {
    if (actual == expected) return testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) at++;
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << actualExpr << " has " << actual.size() << " lines, " << expectedExpr << " "
            << expected.size() << "; they differ at line " << at;
    // When one list is a prefix of the other there is no pair to quote, and the line counts tell
    // the difference.
    if (at < actual.size() && at < expected.size())
        failure << ": " << BytesEqual("", "", actual[at], expected[at]).message();
    return failure;
}

void AnswerBoxes(BoxSeen *seen) {
    headless::OnIdle([seen] {
        HWND focus = GetFocus();
        HWND box = GetParent(focus) ? GetParent(focus) : focus;
        char buffer[256] = "";
        GetWindowText(box, buffer, sizeof buffer);
        seen->caption = buffer;
        buffer[0] = '\0';
        GetWindowText(GetDlgItem(box, -1), buffer, sizeof buffer);
        seen->text = buffer;
        seen->document = TextFileTest::DocumentForBox();
        seen->currentLine = editor.document.currentLine;
        seen->boxes++;
        headless::Press(VK_RETURN);
    });
}

}  // namespace textfiletest
