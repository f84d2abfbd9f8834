// SPDX-License-Identifier: MIT
// Sections: painting, notification and colours; mnemonics and wrapping.
#include "core/controls/ControlSupport.h"

#include "core/System.h"
#include "core/draw/Chrome.h"
#include "core/gdi/Rects.h"
#include "core/paint/ClientPainting.h"
#include "core/strings/AnsiCase.h"

namespace win {

// ---- Painting, notification and colours ----

LONG PaintControlMessage(HWND control, WORD message, ControlDrawing draw) {
    switch (message) {
        case WM_PAINT:
            PaintClientArea(control, [control, draw](Canvas &c, const PixelRect &client) {
                draw(control, c, client);
            });
            return 0;
        case WM_ERASEBKGND:
            // Nonzero says the background is dealt with, so the drawing function has to cover the
            // whole client area itself.
            return 1;
        default:  // WM_ENABLE
            InvalidateRect(control, nullptr, FALSE);
            return 0;
    }
}

void NotifyParent(HWND control, WORD code) {
    Window *w = Sys().windows.find(control);
    // The lookup allows for a control that no longer exists; without a window or a parent nothing
    // is sent.
    if (!w || !w->parent) return;
    SendMessage(w->parent, WM_COMMAND, w->id, MAKELONG(control, code));
}

uint32_t ControlBackground(HWND control) {
    WindowManager &wm = Sys().windows;
    Window *w = wm.find(control);
    COLORREF color;
    // The control blends in with its parent by using the colour of the parent's class brush. With
    // no parent, no brush or no colour to be had from it, the window colour is used.
    if (w && w->parent) {
        const Window &parent = wm.get(w->parent);
        if (parent.windowClass->background &&
            Sys().gdi.brushColor(parent.windowClass->background, &color))
            return PixelFromColorRef(color);
    }
    return ChromePixel(COLOR_WINDOW);
}

uint32_t TextPixel(bool enabled) {
    return ChromePixel(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
}

bool ControlEnabled(HWND control) {
    return Sys().windows.isEnabledChain(control);
}
bool ControlFocused(HWND control) {
    return Sys().windows.focus() == control;
}

// ---- Mnemonics and wrapping ----

TextLine ParseMnemonic(const std::string &raw) {
    TextLine line;
    for (size_t i = 0; i < raw.size(); ++i) {
        // "&&" gives a plain ampersand and only the first marked character is underlined: "Save &&
        // E&xit" becomes "Save & Exit" with underline 8, the x. An ampersand at the very end is
        // kept as it is.
        if (raw[i] == '&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != '&' && line.underline < 0)
                line.underline = static_cast<int>(line.text.size());
        }
        line.text += raw[i];
    }
    return line;
}

char ControlMnemonic(const std::string &raw) {
    TextLine line = ParseMnemonic(raw);
    if (line.underline < 0) return 0;
    return static_cast<char>(AnsiCase::Lower(static_cast<uint8_t>(line.text[line.underline])));
}

namespace {

// Cuts one line of shown text into pieces of at most maxColumns, between
// words where it can.
void WrapLine(const TextLine &line, int maxColumns, std::vector<TextLine> &out) {
    const std::string &s = line.text;
    // A width of at least 1 makes each pass move forward, so the loop ends.
    size_t start = 0, n = s.size(), width = static_cast<size_t>(std::max(maxColumns, 1));
    do {
        size_t end = n;
        size_t next = n;
        if (n - start > width) {
            end = start + width;
            // The search starts at the cut itself, so a word that just fits stays whole: "one two
            // three" at 7 columns gives "one two" and "three". Without a space the word is split
            // at the width.
            size_t space = s.rfind(' ', end);
            if (space != std::string::npos && space > start) end = space;
            next = end;
            while (next < n && s[next] == ' ') ++next;
        }
        TextLine piece;
        piece.text = s.substr(start, end - start);
        // The underline goes to the piece that holds its character, counted from that piece's
        // start.
        if (line.underline >= static_cast<int>(start) && line.underline < static_cast<int>(end))
            piece.underline = line.underline - static_cast<int>(start);
        out.push_back(piece);
        start = next;
    } while (start < n);
}

}  // namespace

std::vector<TextLine> WrapText(const std::string &raw, int maxColumns, bool prefixes) {
    std::vector<TextLine> lines;
    size_t start = 0;
    for (;;) {
        // Empty lines are kept, so text ending in a line feed yields a last empty line.
        size_t end = raw.find('\n', start);
        std::string part =
            raw.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty() && part.back() == '\r') part.pop_back();
        TextLine line;
        line.text = part;
        WrapLine(prefixes ? ParseMnemonic(part) : line, maxColumns, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace win
