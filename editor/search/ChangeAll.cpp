// SPDX-License-Identifier: MIT
// Change All: every match from the caret to the end of the document
// replaced, one step of the history, and the count told in a box.
//
// A line is changed whole or not at all: when its replacements would take
// it past 255 characters (or it is already longer than a line can be
// edited), it is left as it is and counted as skipped. The replacement's
// text is not searched again, so a replacement that holds the text found
// does not recur.
#include <cstdio>
#include <cstring>

#include "EditorState.h"
#include "search/Search.h"
#include "search/SearchScan.h"
#include "text/LineEdit.h"
#include "text/LineList.h"
#include "text/TextChange.h"
#include "view/View.h"

namespace {

struct Tally {
    SHORT changes;
    SHORT skipped;
    SHORT lastLine;  // where the last replacement ended; -1: none
    SHORT lastColumn;
};

// Builds in `out` the line with every match from `from` on replaced; the
// number of matches, and in *end the column after the last replacement.
SHORT ReplaceInText(const char *text, SHORT length, SHORT from, const SearchPattern *pattern,
                    char *out, SHORT outSize, SHORT *end) {
    SHORT withLength = static_cast<SHORT>(lstrlen(editor.search.changeText));
    SHORT matches = 0, taken = 0, made = 0;
    for (SHORT at = ScanLine(text, length, from, pattern); at >= 0;
         at = ScanLine(text, length, static_cast<SHORT>(at + pattern->length), pattern)) {
        SHORT piece = static_cast<SHORT>(at - taken);
        if (made + piece + withLength >= outSize) return -1;
        std::memcpy(out + made, text + taken, static_cast<size_t>(piece));
        std::memcpy(out + made + piece, editor.search.changeText, static_cast<size_t>(withLength));
        made = static_cast<SHORT>(made + piece + withLength);
        taken = static_cast<SHORT>(at + pattern->length);
        *end = made;
        matches++;
    }
    if (made + (length - taken) >= outSize) return -1;
    std::memcpy(out + made, text + taken, static_cast<size_t>(length - taken));
    out[made + length - taken] = 0;
    return matches;
}

// Changes the matches of line `index` from column `from`; counts them in
// *tally. The line keeps its form: an edited line not the caret's is made
// compact again.
void ChangeLine(HANDLE node, SHORT index, SHORT from, const SearchPattern *pattern, Tally *tally) {
    const char *text = LockLineText(node);
    SHORT length = static_cast<SHORT>(lstrlen(text));
    if (ScanLine(text, length, from, pattern) < 0) {
        UnlockLineText(node);
        return;
    }
    char changed[kMaxLineChars + 1];
    SHORT end = 0;
    SHORT matches = length > kMaxLineChars
                        ? -1
                        : ReplaceInText(text, length, from, pattern, changed, sizeof changed, &end);
    UnlockLineText(node);
    char *line = matches > 0 ? EditLineText(node, index) : nullptr;
    if (!line) {
        tally->skipped++;
        return;
    }
    lstrcpy(line, changed);
    if (node != editor.document.currentLine) (void)CompactLine(node);
    tally->changes = static_cast<SHORT>(tally->changes + matches);
    tally->lastLine = index;
    tally->lastColumn = end;
}

void TellTally(SHORT changes, SHORT skipped) {
    static char text[128];
    Tally tally = {changes, skipped, 0, 0};
    if (tally.changes == 0 && tally.skipped == 0)
        std::snprintf(text, sizeof text, "Cannot find %s", editor.search.findText);
    else if (tally.skipped == 0)
        std::snprintf(text, sizeof text, "%d change%s made", tally.changes,
                      tally.changes == 1 ? "" : "s");
    else
        std::snprintf(text, sizeof text,
                      "%d change%s made; %d line%s skipped: the changes would take %s past 255 "
                      "characters",
                      tally.changes, tally.changes == 1 ? "" : "s", tally.skipped,
                      tally.skipped == 1 ? "" : "s", tally.skipped == 1 ? "it" : "them");
    MessageBox(editor.frame.mainWindow, text, editor.frame.appName, MB_ICONASTERISK | MB_OK);
}

// The caret after the last replacement, its line in the editing form.
void ShowLastReplacement(const Tally &tally) {
    if (editor.document.currentIndex != tally.lastLine) {
        (void)CompactLine(editor.document.currentLine);
        SeekLine(tally.lastLine);
        if (char *text = ExpandLine(editor.document.currentLine)) editor.document.lineText = text;
    }
    editor.view.caretColumn =
        tally.lastColumn > kMaxLineChars ? SHORT(kMaxLineChars) : tally.lastColumn;
    CenterCaretLine();
}

}  // namespace

SHORT ReplaceAllMatches(SHORT *skipped) {
    SearchPattern pattern;
    PreparePattern(&pattern, editor.search.findText, editor.search.ignoreCase);
    Tally tally = {0, 0, -1, 0};
    HANDLE node = editor.document.currentLine;
    SHORT from = editor.view.caretColumn;
    for (SHORT index = editor.document.currentIndex; node != editor.document.tailNode;
         ++index, from = 0) {
        HANDLE next = NodeAfter(node);
        ChangeLine(node, index, from, &pattern, &tally);
        node = next;
    }
    if (tally.lastLine >= 0) ShowLastReplacement(tally);
    *skipped = tally.skipped;
    return tally.changes;
}

SHORT ChangeAll() {
    SHORT skipped = 0;
    SHORT changes = ReplaceAllMatches(&skipped);
    SendTextChange();  // the changed lines show under the count
    TellTally(changes, skipped);
    return changes;
}
