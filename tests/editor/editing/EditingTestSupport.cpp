// SPDX-License-Identifier: MIT
#include "editor/editing/EditingTestSupport.h"

#include <algorithm>
#include <cstring>

#include "core/System.h"
#include "core/scroll/ScrollBarControl.h"
#include "core/text/SystemFont.h"
#include "frame/Frame.h"
#include "text/History.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"
#include "view/View.h"

namespace editing_test {
namespace {

// Builds documents directly in the editor's line list, sets the caret and view, and judges results
// by walking that list or comparing screen pixels with text freshly drawn in the system font. The
// shared state is the global editor and win::Sys(), so the editor must be running with its windows
// created. A test loads lines, places the caret, sends input, then reads the list or screen once
// the messages are handled. Lines sit between a head and a tail sentinel. Paints are observed by
// giving the main window a copy of its class with a recording procedure.
HANDLE FirstLine() {
    return NodeAfter(editor.document.headNode);
}

// Turns the tail sentinel into 0 so that loops end after the last line. FirstLine does no such
// mapping and returns the tail for an empty document, which is why callers test for both.
HANDLE NextLine(HANDLE node) {
    HANDLE next = NodeAfter(node);
    return next == editor.document.tailNode ? 0 : next;
}

// A compact line holding any text, longer than the editing form too.
void AppendLine(const std::string &text) {
    HANDLE node = NewLineBefore(editor.document.tailNode);
    ASSERT_NE(node, 0);
    ASSERT_TRUE(CompactLine(node));
    LineNode *fields = LockNode(node);
    // The size includes the terminating NUL and the length does not: "abc" takes 4 bytes with
    // length 3. The block may move, so the returned handle has to be stored back in the node.
    HGLOBAL block = GlobalReAlloc(fields->text, static_cast<DWORD>(text.size() + 1), GMEM_MOVEABLE);
    ASSERT_NE(block, 0);
    fields->text = block;
    fields->length = static_cast<SHORT>(text.size());
    UnlockNode(node);
    char *bytes = static_cast<char *>(GlobalLock(block));
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
}

win::Window &MainWindowRecord() {
    return win::Sys().windows.get(editor.frame.mainWindow);
}

// The geometry is laid out from screen bounds, so the parts come back in the screen coordinates
// that the mouse helpers use.
BarParts PartsOf(const win::ScrollBarState &bar, const win::PixelRect &screenBounds) {
    win::ScrollGeometry g = bar.layout(screenBounds);
    return BarParts{g.upArrow, g.downArrow, g.thumb, g.shaft};
}

// The window keeps a pointer to this class after PaintLog::Install, so it needs static storage.
win::WindowClass recordingClass;

LONG RecordingProc(HWND hwnd, WORD message, WPARAM wParam, LPARAM lParam) {
    // The record is taken before the message is forwarded, because painting validates the update
    // area.
    if (message == WM_PAINT) {
        const win::Window &w = win::Sys().windows.get(hwnd);
        Paints().Record(PaintRecord{w.update, w.erasePending});
    }
    return WNDPROC(hwnd, message, wParam, lParam);
}

}  // namespace

void LoadLines(const std::vector<std::string> &lines) {
    ClearHistory();  // a document as opened
    editor.document.modified = 0;
    FreeLineList(editor.document.headNode, editor.document.tailNode);
    ASSERT_TRUE(CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                               &editor.document.currentLine));
    // CreateLineList supplies a current line of its own. Deleting it leaves the list empty, so it
    // ends up holding exactly the given lines.
    DeleteLine(editor.document.currentLine);
    for (const std::string &text : lines) AppendLine(text);
    // AppendLine does not touch the count, so it is set here to agree with the list.
    editor.document.lineCount = static_cast<SHORT>(lines.size());
    HANDLE first = FirstLine();
    // With no lines the cursor stands on the tail at index 0, which equals lineCount, as
    // ExpectListWhole requires of a cursor after the last line.
    editor.document.currentLine =
        first == editor.document.tailNode ? editor.document.tailNode : first;
    editor.document.currentIndex = 0;
    editor.block.blockMarked = 0;
    PutCaret(0, 0);
}

// The column is stored as given, so a caret beyond the end of the text is allowed; the editing
// tests depend on that.
void PutCaret(SHORT line, SHORT column, SHORT topLine, SHORT leftColumn) {
    SeekLine(line);
    editor.view.caretColumn = column;
    editor.view.topLine = topLine;
    editor.view.leftColumn = leftColumn;
    // This only marks the window for painting. The pixels are current after the next WM_PAINT, so
    // screen checks belong in a later step.
    InvalidateRect(editor.frame.mainWindow, nullptr, TRUE);
    UpdateScrollBars();
    PlaceCaret();
    RefreshPositionDisplay();
}

// The links run both ways through lineCount lines, the cursor stands on
// one of them (or on the row after the last) at its index, and the caret's
// column is one a line can hold.
void ExpectListWhole(const std::string &trace) {
    HANDLE node = editor.document.headNode, cursorAt = 0;
    int count = 0, cursorIndex = -1;
    for (;;) {
        HANDLE next = NodeAfter(node);
        ASSERT_NE(next, 0) << trace;
        // Checked before the tail test, so the tail's own back link is covered too. The assertions
        // end the walk at a broken link instead of following it.
        ASSERT_EQ(NodeBefore(next), node) << trace;
        if (next == editor.document.tailNode) break;
        if (next == editor.document.currentLine) cursorAt = next, cursorIndex = count;
        ++count;
        node = next;
    }
    EXPECT_EQ(count, editor.document.lineCount) << trace;
    // The tail is not counted in the walk. With three lines the valid indexes are 0 to 2, and a
    // cursor on the tail has index 3.
    if (editor.document.currentLine == editor.document.tailNode) {
        EXPECT_EQ(editor.document.currentIndex, editor.document.lineCount) << trace;
    } else {
        EXPECT_NE(cursorAt, 0) << trace;
        EXPECT_EQ(editor.document.currentIndex, cursorIndex) << trace;
    }
    EXPECT_GE(editor.view.caretColumn, 0) << trace;
    EXPECT_LE(editor.view.caretColumn, 255) << trace;
}

std::string Letters(int n, char first) {
    std::string s;
    // Letters(3, 'y') starts at offset 24 and gives 24, 25 and 26 % 26 = 0, so "yza". A first
    // character below 'a' would make the remainder negative.
    for (int i = 0; i < n; ++i) s += static_cast<char>('a' + (first - 'a' + i) % 26);
    return s;
}

// Reads the line flags alone, without looking at blockMarked; ViewShowsDocument needs both to
// expect swapped colours.
std::vector<int> MarkedLines() {
    std::vector<int> marked;
    int index = 0;
    for (HANDLE node = FirstLine(); node && node != editor.document.tailNode;
         node = NextLine(node), ++index) {
        if (IsLineMarked(node)) marked.push_back(index);
    }
    return marked;
}

std::string LineAt(int i) {
    HANDLE node = FirstLine();
    for (; i > 0 && node; --i) node = NextLine(node);
    // An index past the end yields a text that fails the comparison instead of reading a sentinel.
    if (!node || node == editor.document.tailNode) return "<no line>";
    std::string text = LockLineText(node);
    UnlockLineText(node);
    return text;
}

bool RowShows(int row, const std::string &text, bool swapped) {
    const win::SystemFont &font = win::SystemFont::Get();
    const int cw = editor.frame.charWidth, lh = editor.frame.lineHeight;
    const int cells = editor.frame.visibleColumns;
    const uint32_t fg = win::PixelFromColorRef(editor.frame.textColor);
    const uint32_t bg = win::PixelFromColorRef(editor.frame.backColor);
    win::Framebuffer expected(cells * cw, lh, bg);
    int count = std::min<int>(static_cast<int>(text.size()), cells);
    // Only the characters take the swapped colours; the rest of the row keeps the background that
    // filled the buffer.
    font.DrawText(expected, 0, 0, text.data(), count, swapped ? bg : fg, swapped ? fg : bg, true,
                  expected.bounds());
    win::WindowManager &wm = win::Sys().windows;
    const win::Window &w = MainWindowRecord();
    // Pixels live in the top-level window's surface, so the client origin within it is added to
    // each coordinate.
    const win::Framebuffer &surface =
        win::Sys().screen.surface(wm.get(wm.topLevelOf(editor.frame.mainWindow)));
    int ox, oy;
    wm.clientSurfaceOrigin(w, &ox, &oy);
    // A cut-off row is compared only as far as it is visible: with 16-pixel lines and a 383-pixel
    // area, row 23 has 383 - 368 = 15 pixel rows. A row wholly below the area gives no rows and
    // returns false.
    int rows = std::min(lh, editor.frame.textAreaHeight - row * lh);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cells * cw; ++x)
            if (surface.pixel(ox + x, oy + row * lh + y) != expected.pixel(x, y)) return false;
    return rows > 0;
}

bool ViewShowsDocument() {
    HANDLE node = FirstLine();
    for (int i = 0; i < editor.view.topLine && node; ++i) node = NextLine(node);
    for (int row = 0; row * editor.frame.lineHeight < editor.frame.textAreaHeight; ++row) {
        std::string text;
        bool marked = false;
        if (node && node != editor.document.tailNode) {
            text = LockLineText(node);
            UnlockLineText(node);
            // The start is clamped because substr throws beyond the end; a line shorter than
            // leftColumn is expected to show as empty.
            text = text.substr(std::min<size_t>(editor.view.leftColumn, text.size()));
            marked = editor.block.blockMarked && IsLineMarked(node);
            node = NextLine(node);
        }
        if (!RowShows(row, text, marked)) {
            ADD_FAILURE() << "row " << row << " does not show \"" << text << "\"";
            return false;
        }
    }
    return true;
}

// Compares just the area the text covers, so anything displayed to its right goes unnoticed.
bool PositionShows(const std::string &text) {
    const win::SystemFont &font = win::SystemFont::Get();
    int w = font.cellWidth() * static_cast<int>(text.size()), h = font.cellHeight();
    win::Framebuffer expected(w, h);
    font.DrawText(expected, 0, 0, text.data(), static_cast<int>(text.size()), 0x000000, 0xFFFFFF,
                  true, expected.bounds());
    win::WindowManager &wm = win::Sys().windows;
    const win::Framebuffer &surface =
        win::Sys().screen.surface(wm.get(wm.topLevelOf(editor.frame.positionWindow)));
    int ox, oy;
    const win::Window &display = wm.get(editor.frame.positionWindow);
    wm.clientSurfaceOrigin(display, &ox, &oy);
    h = std::min(h, wm.clientRect(display).height());  // the border takes a pixel row
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (surface.pixel(ox + x, oy + y) != expected.pixel(x, y)) return false;
    return true;
}

void SetInsertMode(SHORT insert) {
    // The toggle flips the mode, so it runs only when the mode differs. Going through it also
    // brings along its other effects, such as the caret shape.
    if (editor.frame.insertMode != insert) ToggleInsertMode(0);
}

void ClientOrigin(HWND window, int *x, int *y) {
    win::WindowManager &wm = win::Sys().windows;
    wm.clientScreenOrigin(wm.get(window), x, y);
}

BarParts VerticalBar() {
    win::WindowManager &wm = win::Sys().windows;
    const win::Window &w = MainWindowRecord();
    win::NonClientLayout l = wm.layout(w);
    int cx, cy;
    wm.clientScreenOrigin(w, &cx, &cy);
    // The layout has its own origin. If the client area lies at (4, 40) there and at (104, 140) on
    // screen, the bar moves by (100, 100).
    win::PixelRect bounds = l.verticalBar.offset(cx - l.client.left, cy - l.client.top);
    return PartsOf(*w.verticalBar, bounds);
}

BarParts HorizontalBar() {
    return ControlBarParts(editor.frame.hScrollBar);
}

BarParts ControlBarParts(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    return PartsOf(*win::ControlBar(control), win::PixelRect{r.left, r.top, r.right, r.bottom});
}

void ClickAt(const win::PixelRect &part) {
    headless::Click((part.left + part.right) / 2, (part.top + part.bottom) / 2);
}

// Works out how far the thumb must move from where it is now. With a shaft of 200, a thumb of 20
// and page 3 of 9, the target offset is 3 * 180 / 9 = 60; a thumb now at 20 moves by 40. lastPage
// must not be 0.
void DragThumbTo(const BarParts &bar, bool vertical, int page, int lastPage) {
    int x = (bar.thumb.left + bar.thumb.right) / 2, y = (bar.thumb.top + bar.thumb.bottom) / 2;
    int travel =
        vertical ? bar.shaft.height() - bar.thumb.height() : bar.shaft.width() - bar.thumb.width();
    int now = vertical ? bar.thumb.top - bar.shaft.top : bar.thumb.left - bar.shaft.left;
    int by = page * travel / lastPage - now;
    headless::MouseMove(x, y);
    headless::MouseDown(x, y);
    headless::MouseMove(vertical ? x : x + by, vertical ? y + by : y);
    headless::MouseUp(vertical ? x : x + by, vertical ? y + by : y);
}

void PaintLog::Install() {
    paints_.clear();
    win::Window &w = MainWindowRecord();
    // A window already hooked only has its log emptied.
    if (w.windowClass == &recordingClass) return;
    // The class is copied so that other windows of the original class keep their procedure.
    recordingClass = *w.windowClass;
    recordingClass.proc = RecordingProc;
    w.windowClass = &recordingClass;
}

// With no paints this is a default rectangle, which tests write as {} to say nothing was painted.
win::PixelRect PaintLog::Painted() const {
    win::PixelRect all;
    for (const PaintRecord &p : paints_) all = all.unite(p.area);
    return all;
}

PaintLog &Paints() {
    static PaintLog log;
    return log;
}

}  // namespace editing_test
