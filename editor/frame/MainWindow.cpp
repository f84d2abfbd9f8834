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
    SHORT full = static_cast<SHORT>(kPositionCells * editor.charWidth + 3);
    return full < editor.clientWidth ? full : editor.clientWidth;
}

LONG OnCreate(HWND hwnd) {
    if (!InitEditor(hwnd)) return -1;
    editor.positionWindow = CreateWindow(POSITION_CLASS, "", WS_CHILD | WS_BORDER, 0, 2, 0, 2, hwnd,
                                         1, editor.appInstance, nullptr);
    ShowWindow(editor.positionWindow, SW_SHOWNA);
    editor.hScrollBar = CreateWindow("scrollbar", nullptr, WS_CHILD, 0, 2, 0, 2, hwnd, 2,
                                     editor.appInstance, nullptr);
    ShowWindow(editor.hScrollBar, SW_SHOWNA);
    DragAcceptFiles(hwnd, TRUE);
    return 0;
}

void OnSize(WORD width, WORD height) {
    editor.clientWidth = static_cast<SHORT>(width);
    editor.textAreaHeight = static_cast<SHORT>(height - (editor.lineHeight + 1));
    editor.textRect = RECT{0, 0, editor.clientWidth, editor.textAreaHeight};
    SHORT stripHeight = static_cast<SHORT>(editor.lineHeight + 1);
    SHORT barWidth = static_cast<SHORT>(editor.clientWidth - PositionDisplayWidth());
    MoveWindow(editor.positionWindow, barWidth, editor.textAreaHeight, PositionDisplayWidth(),
               stripHeight, FALSE);
    MoveWindow(editor.hScrollBar, 0, editor.textAreaHeight, barWidth, stripHeight, FALSE);
    editor.visibleColumns = static_cast<SHORT>(editor.clientWidth / editor.charWidth);
    editor.visibleRows = static_cast<SHORT>(editor.textAreaHeight / editor.lineHeight);
    if (editor.visibleColumns == 0) editor.visibleColumns = 1;
    if (editor.visibleRows == 0) editor.visibleRows = 1;
    BringCaretIntoView();
}

void OnSetFocus() {
    CreateCaret(editor.mainWindow, 0, CaretWidth(editor.insertMode), editor.lineHeight);
    SetCaretBlinkTime(300);
    PlaceCaret();
    ShowCaret(editor.mainWindow);
}

// FALSE when no line stands at the point.
BOOL PlaceCaretByMouse(WORD x, WORD y) {
    unsigned row = y / static_cast<unsigned>(editor.lineHeight) + editor.topLine;
    if (static_cast<int>(row) >= editor.lineCount) return FALSE;
    SeekLine(static_cast<SHORT>(row));
    unsigned column = x / static_cast<unsigned>(editor.charWidth) + editor.leftColumn;
    // A click far to the right still leaves the caret on a column a line can hold.
    editor.caretColumn = static_cast<SHORT>(std::min<unsigned>(column, kMaxLineChars));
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
    SetCursor(editor.busyCursor);
    SHORT answer = IDNO;
    if (editor.modified) answer = PromptSave(hwnd, editor.appName, editor.fileName);
    if (answer != IDCANCEL) {
        DropRecoveryCopy(hwnd);
        ClearHistory();
        FreeLineList(editor.headNode, editor.tailNode);
        editor.headNode = editor.tailNode = editor.currentLine = 0;
        editor.lineCount = 0;
        DestroyWindow(hwnd);
    }
    SetCursor(editor.normalCursor);
}

void OnDestroy() {
    if (editor.backBrush) DeleteObject(editor.backBrush);
    editor.backBrush = 0;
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
            ScrollHorizontally(editor.hScrollBar, wParam, LOWORD(lParam), HIWORD(lParam));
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
    editor.mainWindow = hwnd;
    LONG result = HandleMessage(hwnd, message, wParam, lParam);
    FollowChanges(hwnd);
    return result;
}
