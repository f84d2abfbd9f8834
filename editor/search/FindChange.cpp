// SPDX-License-Identifier: MIT
// Find, Change and Next: the walk down the document from the caret, the
// match shown with the caret just after it, and the replacement.
//
// Sections: where a search starts; the walk; the replacement; the commands.
//
// A line may be longer than the 255 columns the caret reaches. Such a line
// is searched whole; a match that ends beyond column 255 leaves the caret at
// 255, and the place where that match ended is kept so that the next search
// goes on after it instead of finding it again.
#include <cstring>

#include "EditorState.h"
#include "editing/Editing.h"
#include "files/TextFile.h"
#include "resources/DialogIds.h"
#include "search/Search.h"
#include "search/SearchScan.h"
#include "text/LineEdit.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

// --- where a search starts ----------------------------------------------

// The end of the last match that lay beyond the caret's reach.
struct ResumePoint {
    HANDLE line;
    SHORT index;
    SHORT column;
};
ResumePoint resume;

// The caret's column, or the end of the last match when the caret still
// stands where that match left it. (A caret moved away and back to column
// 255 of the same line also resumes there.)
SHORT SearchStartColumn() {
    bool atResume = resume.line && resume.line == editor.document.currentLine &&
                    resume.index == editor.document.currentIndex &&
                    editor.view.caretColumn == kMaxLineChars;
    return atResume ? resume.column : editor.view.caretColumn;
}

// --- the walk -----------------------------------------------------------

// Where the pattern starts in the line at or after `column`, or -1. The
// line's text is locked only while it is scanned.
SHORT ScanNode(HANDLE node, SHORT column, const SearchPattern *pattern) {
    const char *text = LockLineText(node);
    SHORT found = ScanLine(text, static_cast<SHORT>(lstrlen(text)), column, pattern);
    UnlockLineText(node);
    return found;
}

// Makes line `index` the current line with the caret just after the match
// that ends at column `end`, and centres the view on it.
void ShowMatch(SHORT index, SHORT end) {
    SeekLine(index);
    resume = {};
    if (end > kMaxLineChars) resume = {editor.document.currentLine, index, end};
    editor.view.caretColumn = end > kMaxLineChars ? static_cast<SHORT>(kMaxLineChars) : end;
    CenterCaretLine();
}

// --- the replacement ----------------------------------------------------

// The caret outside the columns in view: the view is centred on it again.
void KeepCaretInView() {
    if (editor.view.caretColumn >= editor.view.leftColumn &&
        editor.view.caretColumn < editor.view.leftColumn + editor.frame.visibleColumns)
        return;
    CenterCaretLine();
}

// Replaces the `found` characters before the caret by `with`: the common
// part written over them, the rest deleted or typed in insert mode, so that
// typing's limits apply to a longer replacement.
void ReplaceBeforeCaret(char *text, SHORT found, const char *with) {
    SHORT start = static_cast<SHORT>(editor.view.caretColumn - found);
    SHORT length = static_cast<SHORT>(lstrlen(with));
    SHORT common = length < found ? length : found;
    std::memcpy(text + start, with, static_cast<size_t>(common));
    if (length < found) {
        editor.view.caretColumn = static_cast<SHORT>(start + length);
        for (SHORT i = length; i < found; ++i) DeleteChar(0);
    } else if (length > found) {
        // Typed as the bytes they are, as the common part was written, also
        // in a document of UTF-8 bytes, where Find and Change work on the
        // bytes as they are shown.
        SHORT mode = editor.frame.insertMode, kind = editor.file.textKind;
        editor.frame.insertMode = 1;
        editor.file.textKind = TEXT_BYTES;
        for (SHORT i = found; i < length; ++i)
            TypeChar(static_cast<unsigned char>(with[i]));
        editor.frame.insertMode = mode;
        editor.file.textKind = kind;
    }
}

// --- the commands -------------------------------------------------------

// Runs a search dialog owned by the main window: its result, IDOK,
// ID_CHANGE_ALL or IDCANCEL (-1 when it could not be shown).
SHORT RunSearchDialog(LPCSTR name, BOOL (*procedure)(HWND, WORD, WPARAM, LPARAM)) {
    FARPROC instance =
        MakeProcInstance(reinterpret_cast<FARPROC>(procedure), editor.frame.appInstance);
    SHORT result = DialogBox(editor.frame.appInstance, name, editor.frame.mainWindow, instance);
    FreeProcInstance(instance);
    return result;
}

// After a dialog ended with OK: "Global" starts the search at the top.
void GoToTopWhenGlobal() {
    if (editor.search.searchFromTop) ScrollVertically(editor.frame.mainWindow, SB_TOP, 0, 0);
}

}  // namespace

SHORT FindNext() {
    SearchPattern pattern;
    PreparePattern(&pattern, editor.search.findText, editor.search.ignoreCase);
    HANDLE node = editor.document.currentLine;
    SHORT index = editor.document.currentIndex;
    SHORT column = SearchStartColumn();
    while (node != editor.document.tailNode) {
        SHORT found = ScanNode(node, column, &pattern);
        if (found >= 0) {
            ShowMatch(index, static_cast<SHORT>(found + pattern.length));
            return 1;
        }
        node = NodeAfter(node);
        index++;
        column = 0;
    }
    return 0;
}

SHORT ChangeNext() {
    if (!FindNext()) return 0;
    // A line too long for the editing form is left whole; the caret stands
    // after the match, so the next search goes on from there.
    char *text = EditLineText(editor.document.currentLine, editor.document.currentIndex);
    if (!text) {
        MessageBeep(0);
        return 0;
    }
    editor.document.lineText = text;
    ReplaceBeforeCaret(text, static_cast<SHORT>(lstrlen(editor.search.findText)),
                       editor.search.changeText);
    KeepCaretInView();
    return 1;
}

SHORT FindCommand() {
    if (RunSearchDialog("FIND", FINDDLGPROC) != IDOK) return kSearchCancelled;
    GoToTopWhenGlobal();
    return FindNext();
}

SHORT ChangeCommand() {
    SHORT result = RunSearchDialog("CHANGE", CHANGEDLGPROC);
    if (result != IDOK && result != ID_CHANGE_ALL) return kSearchCancelled;
    GoToTopWhenGlobal();
    return result == ID_CHANGE_ALL ? ChangeAll() : ChangeNext();
}
