// SPDX-License-Identifier: MIT
// The main window procedure and the messages the frame handles itself:
// creation, layout, focus, background, mouse clicks and closing.
#include <algorithm>

#include "EditorState.h"
#include "blocks/Blocks.h"
#include "editing/Editing.h"
#include "files/FileCommands.h"
#include "files/Recovery.h"
#include "frame/Commands.h"
#include "frame/Frame.h"
#include "text/History.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

// The bottom strip: the horizontal scroll bar left, the position display
// right, wide enough for "L: 32766 C: 256"; in a client area narrower than
// that the display takes all of the strip and the bar none.
SHORT PositionDisplayWidth() {
    SHORT full = static_cast<SHORT>(kPositionCells * editor.frame.charWidth + 3);
    return full < editor.frame.clientWidth ? full : editor.frame.clientWidth;
}

LONG OnCreate(HWND hwnd) {
    if (!InitEditor(hwnd)) return -1;
    editor.frame.positionWindow = CreateWindow(POSITION_CLASS, "", WS_CHILD | WS_BORDER, 0, 2, 0, 2,
                                               hwnd, 1, editor.frame.appInstance, nullptr);
    ShowWindow(editor.frame.positionWindow, SW_SHOWNA);
    editor.frame.hScrollBar = CreateWindow("scrollbar", nullptr, WS_CHILD, 0, 2, 0, 2, hwnd, 2,
                                     editor.frame.appInstance, nullptr);
    ShowWindow(editor.frame.hScrollBar, SW_SHOWNA);
    DragAcceptFiles(hwnd, TRUE);
    return 0;
}

void OnSize(WORD width, WORD height) {
    editor.frame.clientWidth = static_cast<SHORT>(width);
    editor.frame.textAreaHeight = static_cast<SHORT>(height - (editor.frame.lineHeight + 1));
    editor.frame.textRect = RECT{0, 0, editor.frame.clientWidth, editor.frame.textAreaHeight};
    SHORT stripHeight = static_cast<SHORT>(editor.frame.lineHeight + 1);
    SHORT barWidth = static_cast<SHORT>(editor.frame.clientWidth - PositionDisplayWidth());
    MoveWindow(editor.frame.positionWindow, barWidth, editor.frame.textAreaHeight,
               PositionDisplayWidth(), stripHeight, FALSE);
    MoveWindow(editor.frame.hScrollBar, 0, editor.frame.textAreaHeight, barWidth, stripHeight,
               FALSE);
    editor.frame.visibleColumns =
        static_cast<SHORT>(editor.frame.clientWidth / editor.frame.charWidth);
    editor.frame.visibleRows =
        static_cast<SHORT>(editor.frame.textAreaHeight / editor.frame.lineHeight);
    if (editor.frame.visibleColumns == 0) editor.frame.visibleColumns = 1;
    if (editor.frame.visibleRows == 0) editor.frame.visibleRows = 1;
    BringCaretIntoView();
}

void OnSetFocus() {
    CreateCaret(editor.frame.mainWindow, 0, CaretWidth(editor.frame.insertMode),
                editor.frame.lineHeight);
    SetCaretBlinkTime(300);
    PlaceCaret();
    ShowCaret(editor.frame.mainWindow);
}

// FALSE when no line stands at the point.
BOOL PlaceCaretByMouse(WORD x, WORD y) {
    unsigned row = y / static_cast<unsigned>(editor.frame.lineHeight) + editor.view.topLine;
    if (static_cast<int>(row) >= editor.document.lineCount) return FALSE;
    SeekLine(static_cast<SHORT>(row));
    unsigned column = x / static_cast<unsigned>(editor.frame.charWidth) + editor.view.leftColumn;
    // A click far to the right still leaves the caret on a column a line can hold.
    editor.view.caretColumn = static_cast<SHORT>(std::min<unsigned>(column, kMaxLineChars));
    PlaceCaret();
    RefreshPositionDisplay();
    return TRUE;
}

// A middle click pastes the primary selection above the line clicked, as
// Paste does above the caret's; a click below the last line pastes nothing.
void PastePrimaryAt(HWND hwnd, WORD x, WORD y) {
    if (!PlaceCaretByMouse(x, y)) return;
    EndTypingRun();
    BeginEditStep(kStepCommand);
    BlockPastePrimary(hwnd);
    EndEditStep();
    BringCaretIntoView();
}

// A single document: of several files dropped at once the first opens.
void OnDropFiles(HWND hwnd, HDROP drop) {
    static char path[OFS_MAXPATHNAME + 1];  // one byte more: a longer path is refused whole
    DragQueryFile(drop, 0, path, sizeof path);
    DragFinish(drop);
    if (*path) OpenDroppedFile(hwnd, path);
}

void OnClose(HWND hwnd) {
    SetCursor(editor.frame.busyCursor);
    SHORT answer = IDNO;
    if (editor.document.modified)
        answer = PromptSave(hwnd, editor.frame.appName, editor.file.fileName);
    if (answer != IDCANCEL) {
        DropRecoveryCopy(hwnd);
        ClearHistory();
        FreeLineList(editor.document.headNode, editor.document.tailNode);
        editor.document.headNode = editor.document.tailNode = editor.document.currentLine = 0;
        editor.document.lineCount = 0;
        DestroyWindow(hwnd);
    }
    SetCursor(editor.frame.normalCursor);
}

void OnDestroy() {
    if (editor.frame.backBrush) DeleteObject(editor.frame.backBrush);
    editor.frame.backBrush = 0;
    PostQuitMessage(0);
}

// The session ends under the program: the work is kept, nothing is shown.
void OnEndSession(BOOL ending) {
    if (ending) KeepRecoveryCopyNow();
}

LONG HandleMessage(HWND hwnd, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return OnCreate(hwnd);
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SETFOCUS:
            OnSetFocus();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every cell
        case WM_PAINT:
            PaintMainWindow(hwnd);
            return 0;
        case WM_CLOSE:
            OnClose(hwnd);
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_LBUTTONDOWN:
            PlaceCaretByMouse(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_MBUTTONDOWN:
            PastePrimaryAt(hwnd, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_KEYUP:
            // Marking ends when Shift is let go: the block is offered then.
            if (wParam == VK_SHIFT) OfferBlockAsPrimary();
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_KILLFOCUS:
            OfferBlockAsPrimary();
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_COMMAND:
            DoCommand(hwnd, wParam);
            return 0;
        case WM_DROPFILES:
            OnDropFiles(hwnd, static_cast<HDROP>(wParam));
            return 0;
        case WM_INITMENUPOPUP:
            InitMenuPopup(wParam, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_KEYDOWN:
            if (DispatchKey(wParam)) return 0;
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_CHAR:
            if (TypeChar(wParam)) return 0;
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_HSCROLL:
            ScrollHorizontally(editor.frame.hScrollBar, wParam, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_VSCROLL:
            ScrollVertically(hwnd, wParam, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_MOUSEWHEEL:
            WheelVertically(static_cast<SHORT>(wParam));
            return 0;
        case WM_MOUSEHWHEEL:
            WheelSideways(static_cast<SHORT>(wParam));
            return 0;
        case WM_TIMER:
            if (wParam != kRecoveryTimer) return DefWindowProc(hwnd, message, wParam, lParam);
            RecoveryTimerFired(hwnd);
            return 0;
        case WM_ENDSESSION:
            OnEndSession(wParam);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// Every message may have changed the document; the recovery copy's timing
// looks after each (one comparison when nothing changed).
LONG WNDPROC(HWND hwnd, WORD message, WPARAM wParam, LPARAM lParam) {
    editor.frame.mainWindow = hwnd;
    LONG result = HandleMessage(hwnd, message, wParam, lParam);
    FollowChanges(hwnd);
    return result;
}
