// SPDX-License-Identifier: MIT
// The editor-wide state at start-up and when a document is started afresh.
#include "EditorState.h"
#include "editing/Editing.h"
#include "files/FileCommands.h"
#include "files/Recovery.h"
#include "frame/Frame.h"
#include "text/History.h"
#include "text/LineList.h"
#include "text/TextChange.h"
#include "view/View.h"

namespace {

void ResetView() {
    editor.currentIndex = 0;
    editor.lineCount = 1;
    editor.topLine = 0;
    editor.leftColumn = 0;
    editor.caretColumn = 0;
}

// A new list of one empty line, the view at its top, the profile settings
// read, nothing marked or modified; FALSE, with no list, when memory is short.
BOOL StartEmptyDocument(HWND hwnd) {
    if (!CreateLineList(&editor.headNode, &editor.tailNode, &editor.currentLine)) return FALSE;
    ResetView();
    ReadProfileSettings(hwnd);
    editor.blockMarked = 0;
    editor.modified = 0;
    return TRUE;
}

}  // namespace

BOOL InitEditor(HWND hwnd) {
    if (!StartEmptyDocument(hwnd)) return FALSE;
    SetTextChangeHandler(ShowTextChange);
    lstrcpy(editor.fileName, NO_FILE_NAME);
    BuildTitleText();
    HDC dc = GetDC(hwnd);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    editor.charWidth = metrics.tmAveCharWidth;
    editor.lineHeight = static_cast<SHORT>(metrics.tmHeight + metrics.tmExternalLeading);
    ReleaseDC(hwnd, dc);
    editor.busyCursor = LoadCursor(0, IDC_WAIT);
    editor.normalCursor = LoadCursor(0, IDC_IBEAM);
    InitKeyTable();
    return TRUE;
}

void ResetDocument(HWND hwnd) {
    DropRecoveryCopy(hwnd);  // the document it kept is gone
    ClearHistory();
    FreeLineList(editor.headNode, editor.tailNode);
    if (!StartEmptyDocument(hwnd)) {
        // FIXME: a document that cannot even hold its empty line.
        editor.lineCount = 0;
        return;
    }
    SetCaretPos(0, 0);
    SetDocumentTitle(hwnd);
    InvalidateRect(hwnd, &editor.textRect, TRUE);
}
