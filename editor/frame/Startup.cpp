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
    editor.document.currentIndex = 0;
    editor.document.lineCount = 1;
    editor.view.topLine = 0;
    editor.view.leftColumn = 0;
    editor.view.caretColumn = 0;
}

// A new list of one empty line, the view at its top, the profile settings
// read, nothing marked or modified; FALSE, with no list, when memory is short.
BOOL StartEmptyDocument(HWND hwnd) {
    if (!CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                        &editor.document.currentLine))
        return FALSE;
    ResetView();
    ReadProfileSettings(hwnd);
    editor.block.blockMarked = 0;
    editor.document.modified = 0;
    return TRUE;
}

}  // namespace

BOOL InitEditor(HWND hwnd) {
    if (!StartEmptyDocument(hwnd)) return FALSE;
    SetTextChangeHandler(ShowTextChange);
    lstrcpy(editor.file.fileName, NO_FILE_NAME);
    BuildTitleText();
    HDC dc = GetDC(hwnd);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    editor.frame.charWidth = metrics.tmAveCharWidth;
    editor.frame.lineHeight = static_cast<SHORT>(metrics.tmHeight + metrics.tmExternalLeading);
    ReleaseDC(hwnd, dc);
    editor.frame.busyCursor = LoadCursor(0, IDC_WAIT);
    editor.frame.normalCursor = LoadCursor(0, IDC_IBEAM);
    InitKeyTable();
    return TRUE;
}

void ResetDocument(HWND hwnd) {
    DropRecoveryCopy(hwnd);  // the document it kept is gone
    ClearHistory();
    FreeLineList(editor.document.headNode, editor.document.tailNode);
    if (!StartEmptyDocument(hwnd)) {
        // FIXME: a document that cannot even hold its empty line.
        editor.document.lineCount = 0;
        return;
    }
    SetCaretPos(0, 0);
    SetDocumentTitle(hwnd);
    InvalidateRect(hwnd, &editor.frame.textRect, TRUE);
}
