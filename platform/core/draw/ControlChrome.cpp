// SPDX-License-Identifier: MIT
// Sections: text lines; buttons; static, edit and list box; caption;
// icons; focus.
#include "core/draw/ControlChrome.h"

#include <algorithm>
#include <cmath>

#include "core/draw/Chrome.h"
#include "core/resources/Resources.h"
#include "core/text/SystemFont.h"
#include "win/constants.h"

namespace win {
namespace {

// Paints dialog controls, captions and icons from plain look structures, on a Canvas in its own
// coordinates. Each control painter lays its background first, then the shape, the label and last
// the focus, which is an inversion and so depends on what is already there. Labels go through
// DrawTextLine, which adds the mnemonic's underline. Text is measured as one fixed-width cell per
// byte, and centring, selection and focus rectangles all rest on that. No state survives a call;
// the caller supplies it afresh each time.
const uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

int CellWidth() {
    return SystemFont::Get().cellWidth();
}
int CellHeight() {
    return SystemFont::Get().cellHeight();
}
int TextWidth(const std::string &s) {
    return static_cast<int>(s.size()) * CellWidth();
}

PixelRect Inset(const PixelRect &r, int d) {
    return {r.left + d, r.top + d, r.right - d, r.bottom - d};
}

// The corner pixels of an outline show the background: a rounded look.
void RoundCorners(Canvas &c, const PixelRect &r, uint32_t background) {
    // On smaller boxes the four corners would be a large part of the outline, so they stay square.
    if (r.width() < 4 || r.height() < 4) return;
    c.pixel(r.left, r.top, background);
    c.pixel(r.right - 1, r.top, background);
    c.pixel(r.left, r.bottom - 1, background);
    c.pixel(r.right - 1, r.bottom - 1, background);
}

uint32_t LabelColor(const ButtonLook &look) {
    return ChromePixel(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

// The label of a check box or radio button beside its mark, with the
// focus around it.
void DrawSideLabel(Canvas &c, const PixelRect &bounds, int markSize, const ButtonLook &look) {
    // Leaves 4 pixels between mark and label; the focus rectangle below starts one pixel inside
    // that gap.
    int x = bounds.left + markSize + 4;
    int y = bounds.top + (bounds.height() - CellHeight()) / 2;
    DrawTextLine(c, x, y, look.label, LabelColor(look));
    // An empty label gets no focus rectangle, since it would be only a sliver 2 pixels wide.
    if (look.focused && !look.label.text.empty()) {
        PixelRect f{x - 1, y, x + TextWidth(look.label.text) + 1, y + CellHeight()};
        DrawFocusRect(c, f.intersect(bounds));
    }
}

// A filled disc of the given diameter with a ring of width 'ring' in
// another colour.
void DrawDisc(Canvas &c, int x, int y, int diameter, uint32_t fill, uint32_t ring,
              double ringWidth) {
    double r = diameter / 2.0, cx = x + r, cy = y + r;
    for (int j = 0; j < diameter; ++j)
        for (int i = 0; i < diameter; ++i) {
            // Measures from the pixel's centre. With diameter 12 the corner pixel lies 7.8 from
            // the middle, outside radius 6, and is left alone, so the disc has no background of
            // its own. With ring 1.2, the leftmost pixel of a middle row lies at 5.5, beyond 4.8,
            // and takes the ring colour; its neighbour at 4.5 takes the fill.
            double d = std::hypot(x + i + 0.5 - cx, y + j + 0.5 - cy);
            if (d > r) continue;
            c.pixel(x + i, y + j, d > r - ringWidth ? ring : fill);
        }
}

// The ink of a glyph of the system font scaled by 'scale', centred on
// (cx, cy).
void DrawScaledGlyph(Canvas &c, int cx, int cy, char ch, int scale, uint32_t color) {
    const SystemFont &font = SystemFont::Get();
    // One coverage byte per pixel, row by row, w bytes to a row; 128 and above counts as ink.
    const uint8_t *g = font.glyph(static_cast<uint8_t>(ch));
    int w = font.cellWidth(), h = font.cellHeight();
    // Starts as an inside-out box, so that the first ink pixel sets all four sides. If right is
    // still -1 afterwards, the glyph has no ink.
    int left = w, right = -1, top = h, bottom = -1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (g[j * w + i] >= 128) {
                left = std::min(left, i);
                right = std::max(right, i);
                top = std::min(top, j);
                bottom = std::max(bottom, j);
            }
    if (right < 0) return;
    // Centres the ink box, not the cell, so the glyph's side bearings do not push it off the
    // middle. Ink 6 wide and 10 high at scale 2 starts at cx - 6, cy - 10.
    int ox = cx - (right - left + 1) * scale / 2, oy = cy - (bottom - top + 1) * scale / 2;
    for (int j = top; j <= bottom; ++j)
        for (int i = left; i <= right; ++i)
            if (g[j * w + i] >= 128)
                c.fill({ox + (i - left) * scale, oy + (j - top) * scale,
                        ox + (i - left + 1) * scale, oy + (j - top + 1) * scale},
                       color);
}

}  // namespace

// ---- Text lines ----

void DrawTextLine(Canvas &c, int x, int y, const TextLine &line, uint32_t fg) {
    c.text(x, y, line.text.data(), static_cast<int>(line.text.size()), fg, 0, false);
    // Covers both -1 for no mnemonic and an index past the end of the text.
    if (line.underline < 0 || line.underline >= static_cast<int>(line.text.size())) return;
    const SystemFont &font = SystemFont::Get();
    // One row below the ascent, but held inside the cell: ascent 12 in a cell of 16 gives row 13,
    // ascent 15 gives row 15 instead of 16.
    int uy = y + std::min(font.ascent() + 1, font.cellHeight() - 1);
    int ux = x + line.underline * font.cellWidth();
    c.hline(ux, ux + font.cellWidth(), uy, fg);
}

void DrawTextLines(Canvas &c, const PixelRect &bounds, const std::vector<TextLine> &lines,
                   TextAlign align, uint32_t fg, uint32_t bg) {
    c.fill(bounds, bg);
    int y = bounds.top;
    for (const TextLine &line : lines) {
        int width = TextWidth(line.text), x = bounds.left;
        // A line wider than the bounds starts left of them: 120 pixels centred in 100 start at
        // -10. Only the canvas clip cuts it.
        if (align == TextAlign::Center) x = bounds.left + (bounds.width() - width) / 2;
        if (align == TextAlign::Right) x = bounds.right - width;
        DrawTextLine(c, x, y, line, fg);
        y += CellHeight();
    }
}

// ---- Buttons ----

void DrawPushButton(Canvas &c, const PixelRect &bounds, const ButtonLook &look) {
    c.fill(bounds, look.background);
    PixelRect box = bounds;
    // The extra outline lies against the raised box's own frame, which together make a border two
    // pixels thick; the box shrinks by one to make room.
    if (look.isDefault) {
        c.frame(bounds, kBlack);
        box = Inset(bounds, 1);
    }
    DrawRaisedBox(c, box, look.pressed);
    // Works on the outer bounds, after both outlines are drawn, so a default button is rounded at
    // its heavy border.
    RoundCorners(c, bounds, look.background);
    // A pressed label moves one pixel right and down along with the inverted bevel.
    int shift = look.pressed ? 1 : 0;
    int x = box.left + (box.width() - TextWidth(look.label.text)) / 2 + shift;
    int y = box.top + (box.height() - CellHeight()) / 2 + shift;
    DrawTextLine(c, x, y, look.label, LabelColor(look));
    if (look.focused) {
        PixelRect f{x - 2, y, x + TextWidth(look.label.text) + 2, y + CellHeight()};
        // Keeps the dots off the frame and bevel when the label is nearly as wide as the button.
        DrawFocusRect(c, f.intersect(Inset(box, 3)));
    }
}

void DrawCheckBox(Canvas &c, const PixelRect &bounds, const ButtonLook &look) {
    c.fill(bounds, look.background);
    // The mark is 13 pixels square, or as high as the control when that is less, and centred
    // vertically.
    int s = std::min(13, bounds.height());
    PixelRect box{bounds.left, bounds.top + (bounds.height() - s) / 2, 0, 0};
    box.right = box.left + s;
    box.bottom = box.top + s;
    c.fill(box, look.pressed ? ChromePixel(COLOR_BTNFACE) : kWhite);
    uint32_t ink = look.enabled ? kBlack : ChromePixel(COLOR_GRAYTEXT);
    c.frame(box, ink);
    if (look.checked)
        for (int i = 2; i < s - 2; ++i) {
            // The two diagonals of the cross, kept clear of the frame: with s = 13, i runs from 2
            // to 10 and they meet at 6.
            c.pixel(box.left + i, box.top + i, ink);
            c.pixel(box.right - 1 - i, box.top + i, ink);
        }
    DrawSideLabel(c, bounds, s, look);
}

void DrawRadioButton(Canvas &c, const PixelRect &bounds, const ButtonLook &look) {
    c.fill(bounds, look.background);
    int s = std::min(12, bounds.height());
    int x = bounds.left, y = bounds.top + (bounds.height() - s) / 2;
    uint32_t ink = look.enabled ? kBlack : ChromePixel(COLOR_GRAYTEXT);
    DrawDisc(c, x, y, s, look.pressed ? ChromePixel(COLOR_BTNFACE) : kWhite, ink, 1.2);
    // Centres a dot 6 wide in the circle: with s = 12 it starts 3 pixels in and leaves 3 on the
    // far side.
    if (look.checked) DrawDisc(c, x + s / 2 - 3, y + s / 2 - 3, 6, ink, ink, 0);
    DrawSideLabel(c, bounds, s, look);
}

void DrawGroupBox(Canvas &c, const PixelRect &bounds, const ButtonLook &look) {
    c.fill(bounds, look.background);
    // The frame's top edge runs through the middle of the title's line: with cells 16 high it lies
    // 8 rows below the top.
    int half = CellHeight() / 2;
    c.frame({bounds.left, bounds.top + half, bounds.right, bounds.bottom}, LabelColor(look));
    if (look.label.text.empty()) return;
    int x = bounds.left + 8;
    // Wipes the piece of frame behind the title, with 2 pixels to spare on each side; it must come
    // after the frame and before the text.
    c.fill({x - 2, bounds.top, x + TextWidth(look.label.text) + 2, bounds.top + CellHeight()},
           look.background);
    DrawTextLine(c, x, bounds.top, look.label, LabelColor(look));
}

// ---- Static, edit and list box ----

void DrawEditField(Canvas &c, const PixelRect &bounds, const EditLook &look) {
    c.fill(bounds, ChromePixel(COLOR_WINDOW));
    uint32_t fg = ChromePixel(look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    const std::string &s = look.visibleText;
    c.text(look.textX, look.textY, s.data(), static_cast<int>(s.size()), fg, 0, false);
    // The selection may reach beyond the visible text: with 10 characters on view, -3 to 4 becomes
    // 0 to 4. Clamping the end against from also turns a reversed range into an empty one.
    int from = std::clamp(look.selStart, 0, static_cast<int>(s.size()));
    int to = std::clamp(look.selEnd, from, static_cast<int>(s.size()));
    if (from == to) return;
    int cw = CellWidth();
    // Drawn over the plain text already there; opaque cells replace both its ink and its
    // background.
    c.text(look.textX + from * cw, look.textY, s.data() + from, to - from,
           ChromePixel(COLOR_HIGHLIGHTTEXT), ChromePixel(COLOR_HIGHLIGHT), true);
}

void DrawListBox(Canvas &c, const PixelRect &bounds, const ListLook &look) {
    c.fill(bounds, ChromePixel(COLOR_WINDOW));
    uint32_t fg = ChromePixel(look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    for (int i = 0; i < static_cast<int>(look.rows.size()); ++i) {
        PixelRect row{bounds.left, bounds.top + i * look.rowHeight, bounds.right,
                      bounds.top + (i + 1) * look.rowHeight};
        const std::string &text = look.rows[i];
        int ty = row.top + (look.rowHeight - CellHeight()) / 2;
        // An index of -1 matches no row, so no separate test is needed.
        if (i == look.selectedRow) {
            c.fill(row, ChromePixel(COLOR_HIGHLIGHT));
            c.text(row.left + 2, ty, text.data(), static_cast<int>(text.size()),
                   ChromePixel(COLOR_HIGHLIGHTTEXT), 0, false);
        } else {
            c.text(row.left + 2, ty, text.data(), static_cast<int>(text.size()), fg, 0, false);
        }
        // Comes after the row's fill and text because it inverts them; drawn earlier, a selected
        // row's fill would cover it.
        if (i == look.focusRow) DrawFocusRect(c, row);
    }
}

// ---- Caption ----

void DrawCaptionBar(Canvas &c, const PixelRect &bounds, const std::string &text) {
    if (bounds.empty()) return;
    c.fill(bounds, ChromePixel(COLOR_ACTIVECAPTION));
    c.hline(bounds.left, bounds.right, bounds.bottom - 1, ChromePixel(COLOR_WINDOWFRAME));
    int width = TextWidth(text);
    // A title too long for the bar keeps its beginning: in a bar 200 wide, 240 pixels of text
    // would start at -20, so it starts at 2 instead.
    int x = std::max(bounds.left + 2, bounds.left + (bounds.width() - width) / 2);
    // The bottom row belongs to the rule, so the text is centred in the height without it.
    int y = bounds.top + (bounds.height() - 1 - CellHeight()) / 2;
    c.text(x, y, text.data(), static_cast<int>(text.size()), ChromePixel(COLOR_CAPTIONTEXT), 0,
           false);
}

// ---- Icons ----

void DrawIcon(Canvas &c, int x, int y, const IconTemplate &icon) {
    for (int j = 0; j < icon.height; ++j)
        for (int i = 0; i < icon.width; ++i) {
            size_t k = static_cast<size_t>(j) * icon.width + i;
            // The index only grows, so the first one past the data ends the drawing; a short pixel
            // array leaves the rest untouched.
            if (k >= icon.pixels.size()) return;
            // A mask shorter than the pixels leaves the remaining ones opaque, and an empty mask
            // makes the whole icon opaque.
            if (k < icon.transparent.size() && icon.transparent[k]) continue;
            c.pixel(x + i, y + j, icon.pixels[k]);
        }
}

void DrawMessageIcon(Canvas &c, int x, int y, MessageIcon icon) {
    uint32_t fill = kWhite, mark = kBlack;
    char glyph = 0;
    switch (icon) {
        case MessageIcon::None:
            return;
        case MessageIcon::Hand:
            fill = 0xE00000;
            mark = kWhite;
            glyph = 'X';
            break;
        case MessageIcon::Question:
            fill = kWhite;
            mark = 0x0000C0;
            glyph = '?';
            break;
        case MessageIcon::Exclamation:
            fill = 0xFFE000;
            glyph = '!';
            break;
        case MessageIcon::Asterisk:
            fill = kWhite;
            mark = 0x0000C0;
            glyph = 'i';
            break;
    }
    DrawDisc(c, x, y, kMessageIconSize, fill, kBlack, 2.0);
    // Whole-number scaling toward 32 pixels: a cell 16 high is doubled, one 20 high stays at 1.
    // The outer max keeps fonts taller than 32 from getting scale 0.
    int scale = std::max(1, 32 / std::max(CellHeight(), 1));
    DrawScaledGlyph(c, x + kMessageIconSize / 2, y + kMessageIconSize / 2, glyph, scale, mark);
}

// ---- Focus ----

void DrawFocusRect(Canvas &c, const PixelRect &r) {
    if (r.empty()) return;
    auto dot = [&](int x, int y) {
        // The pattern follows the canvas coordinates, not the rectangle's corner, so whether a
        // corner is dotted depends on its position.
        if (((x + y) & 1) == 0) c.invert({x, y, x + 1, y + 1});
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // Skips the second edge when the rectangle is one pixel high, since inverting the same dot
        // twice would erase it. The side loop leaves out both end rows for the same reason.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
}

}  // namespace win
