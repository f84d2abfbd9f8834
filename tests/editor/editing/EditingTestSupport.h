// SPDX-License-Identifier: MIT
// Helpers for the tests of editing and block marking: documents built
// straight into the line list, the caret and view set in a step, the rows
// the screen shows compared with the system font's own rendering, and a
// record of what each paint of the main window was asked to draw.
#pragma once
#include <string>
#include <vector>

#include "core/gdi/Framebuffer.h"
#include "support/EditorHarness.h"

namespace editing_test {

// Replaces the document with these lines, each of any length (longer than
// 255 characters too), all compact; the caret on line 0, column 0, the view
// at the top left, everything repainted. No lines at all leaves the caret
// on the row after the (absent) last line.
void LoadLines(const std::vector<std::string> &lines);
// Moves the caret to a line and column and the view to a top line and left
// column, and repaints (as a mouse click and the scroll bars could).
void PutCaret(SHORT line, SHORT column, SHORT topLine = 0, SHORT leftColumn = 0);
// The links run both ways through lineCount lines, the cursor stands on
// one of them (or on the row after the last) at its index, and the caret's
// column is one a line can hold; failures name `trace`.
void ExpectListWhole(const std::string &trace);
// A line of n characters: 'a', 'b', ... 'z', 'a', ...
std::string Letters(int n, char first = 'a');

// Indexes of the lines whose `marked` is set.
std::vector<int> MarkedLines();
// The text of line i, read from the list.
std::string LineAt(int i);
// True when row `row` of the text area shows `text` from its first cell,
// the rest of the row's whole cells in the background; the characters in
// swapped colours when `swapped`. The window's own pixels, beneath the caret.
bool RowShows(int row, const std::string &text, bool swapped = false);
// True when every row of the text area, the partly visible one included,
// shows its line of the document from leftColumn on, marked lines (while a
// block is marked) in swapped colours and rows after the last line empty.
bool ViewShowsDocument();
// True when the position display shows this text from its corner.
bool PositionShows(const std::string &text);
// Sets insert (1) or overwrite (0) mode as the Insert key would.
void SetInsertMode(SHORT insert);
// Screen position of a window's client origin.
void ClientOrigin(HWND window, int *x, int *y);

// The screen rectangles of the parts of the main window's vertical bar
// and of the horizontal scroll-bar control.
struct BarParts {
    win::PixelRect lineUp, lineDown, thumb, shaft;
};
BarParts VerticalBar();
BarParts HorizontalBar();
// The same of any scroll-bar control (a dialog's, for one).
BarParts ControlBarParts(HWND control);
// Presses and releases the mouse at the centre of a part.
void ClickAt(const win::PixelRect &part);
// Drags a bar's thumb to the place of page `page` of 0 to `lastPage`.
void DragThumbTo(const BarParts &bar, bool vertical, int page, int lastPage);

// Every WM_PAINT the main window handles from Install() on, with the update
// area as it was when the paint began.
struct PaintRecord {
    win::PixelRect area;
    bool erase;
};
class PaintLog {
public:
    // Observes the main window's paints; call in a step once it exists.
    void Install();
    void Clear() { paints_.clear(); }
    const std::vector<PaintRecord> &Paints() const { return paints_; }
    // The bounding box of every area painted since Clear().
    win::PixelRect Painted() const;
    void Record(const PaintRecord &paint) { paints_.push_back(paint); }

private:
    std::vector<PaintRecord> paints_;
};
PaintLog &Paints();

}  // namespace editing_test

namespace win {
inline std::ostream &operator<<(std::ostream &out, const PixelRect &r) {
    return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
}  // namespace win
