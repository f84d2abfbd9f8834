// SPDX-License-Identifier: MIT
#include "core/menu/MenuLook.h"

#include <algorithm>

#include "core/draw/Chrome.h"
#include "core/strings/AnsiCase.h"
#include "core/text/SystemFont.h"
#include "win/constants.h"

namespace win {
namespace {

// Thickness of a popup's frame. LayoutPopup insets the items by it, so a highlight does not paint
// over the frame.
const int kBorder = 1;

// All spacing follows from the font's cell. A cell 8 wide and 16 high gives items 18 high,
// separators 8 high, a check margin of 16 and a right margin of 8.
struct Metrics {
    int cw, ch, ascent;
    int itemHeight() const { return ch + 2; }
    int separatorHeight() const { return std::max(3, ch / 2); }
    int checkMargin() const { return 2 * cw; }
    int rightMargin() const { return cw; }
    int labelGap() const { return 2 * cw; }
};

Metrics FontMetrics() {
    const SystemFont &f = SystemFont::Get();
    return {f.cellWidth(), f.cellHeight(), f.ascent()};
}

// The text with its mnemonic letter underlined.
void DrawLabel(Canvas &c, int x, int y, const std::string &text, int mnemonic, uint32_t color,
               const Metrics &m) {
    c.text(x, y, text.data(), static_cast<int>(text.size()), color, 0, false);
    if (mnemonic < 0) return;
    // One row past the ascent, but held to the cell's last row. With y 10, ascent 13 and a cell 16
    // high this is min(24, 25) = 24.
    int underline = std::min(y + m.ascent + 1, y + m.ch - 1);
    int left = x + mnemonic * m.cw;
    c.hline(left, left + m.cw, underline, color);
}

void DrawCheckMark(Canvas &c, int x, int y, uint32_t color) {
    // A tick eight pixels wide and seven high, two pixels thick.
    for (int i = 0; i < 3; ++i) c.fill({x + i, y + 2 + i, x + i + 1, y + 4 + i}, color);
    // The long stroke climbs above y: for i = 4 it fills rows y - 1 and y. The tick so covers y -
    // 1 to y + 5, which is why DrawMenuPopup adds 1 to the centred top.
    for (int i = 0; i < 5; ++i) c.fill({x + 3 + i, y + 3 - i, x + 4 + i, y + 5 - i}, color);
}

}  // namespace

// Splits at the first tab and drops '&' marks only left of it. "Save && E&xit\tAlt+X" gives the
// text "Save & Exit", mnemonic 8 and the key label "Alt+X".
MenuLabel ParseMenuLabel(const std::string &itemText) {
    MenuLabel label;
    size_t tab = itemText.find('\t');
    std::string left = itemText.substr(0, tab);
    if (tab != std::string::npos) label.keyLabel = itemText.substr(tab + 1);
    for (size_t i = 0; i < left.size(); ++i) {
        if (left[i] != '&') {
            label.text += left[i];
            continue;
        }
        if (i + 1 >= left.size()) break;  // a lone '&' at the end shows nothing
        // The first marked letter wins; later marks vanish but their letters stay. The size before
        // appending is the index this letter is about to take.
        if (left[i + 1] != '&' && label.mnemonic < 0)
            label.mnemonic = static_cast<int>(label.text.size());
        // Stepping past the mark copies the second '&' of a pair as text instead of reading it as
        // a new mark.
        label.text += left[++i];
    }
    return label;
}

uint8_t MnemonicOf(const std::string &itemText) {
    MenuLabel label = ParseMenuLabel(itemText);
    if (label.mnemonic < 0) return 0;
    // The cast keeps letters above 127 from reaching Upper as negative values where char is
    // signed.
    return AnsiCase::Upper(static_cast<uint8_t>(label.text[label.mnemonic]));
}

int MenuBarPixelHeight() {
    return FontMetrics().ch + 3;
}

std::vector<PixelRect> LayoutMenuBar(const Menu &bar, const PixelRect &barRect) {
    Metrics m = FontMetrics();
    std::vector<PixelRect> titles;
    int x = barRect.left;
    for (const MenuItem &item : bar.items) {
        // A cell of padding on each side: "File" in cells 8 wide takes (4 + 2) * 8 = 48. Titles
        // are neither wrapped nor cut at the bar's right edge.
        int width = (static_cast<int>(ParseMenuLabel(item.text).text.size()) + 2) * m.cw;
        titles.push_back({x, barRect.top, x + width, barRect.bottom - 1});
        x += width;
    }
    return titles;
}

// Needs two passes, since each item's rectangle spans the full width and that depends on the
// longest text and key label of the whole menu.
PopupLayout LayoutPopup(const Menu &popup) {
    Metrics m = FontMetrics();
    size_t textColumns = 0, labelColumns = 0;
    for (const MenuItem &item : popup.items) {
        if (item.separator()) continue;
        MenuLabel label = ParseMenuLabel(item.text);
        textColumns = std::max(textColumns, label.text.size());
        labelColumns = std::max(labelColumns, label.keyLabel.size());
    }
    PopupLayout layout;
    layout.width =
        2 * kBorder + m.checkMargin() + static_cast<int>(textColumns) * m.cw + m.rightMargin();
    // The key label column takes room only if some item has one. With cells 8 wide, "Close" alone
    // needs 2 + 16 + 40 + 8 = 66; "Alt+F4" adds 16 + 48, making 130.
    if (labelColumns) layout.width += m.labelGap() + static_cast<int>(labelColumns) * m.cw;
    int y = kBorder;
    for (const MenuItem &item : popup.items) {
        int h = item.separator() ? m.separatorHeight() : m.itemHeight();
        // Separators get a rectangle too, so that an index here is also the index in popup.items.
        layout.items.push_back({kBorder, y, layout.width - kBorder, y + h});
        y += h;
    }
    layout.height = y + kBorder;
    return layout;
}

// Reports separators and grayed items like others; whether one can be chosen is for the caller to
// ask.
int PopupItemAt(const PopupLayout &layout, int x, int y) {
    for (size_t i = 0; i < layout.items.size(); ++i)
        if (layout.items[i].contains(x, y)) return static_cast<int>(i);
    return -1;
}

void DrawMenuBar(Canvas &c, const PixelRect &barRect, const Menu &bar,
                 const std::vector<PixelRect> &titles, int selected) {
    Metrics m = FontMetrics();
    c.fill({barRect.left, barRect.top, barRect.right, barRect.bottom - 1}, ChromePixel(COLOR_MENU));
    c.hline(barRect.left, barRect.right, barRect.bottom - 1, ChromePixel(COLOR_WINDOWFRAME));
    // Bounded by both lists, as the titles come from the caller and may be fewer than the items.
    for (size_t i = 0; i < bar.items.size() && i < titles.size(); ++i) {
        const MenuItem &item = bar.items[i];
        bool on = static_cast<int>(i) == selected;
        if (on) c.fill(titles[i], ChromePixel(COLOR_HIGHLIGHT));
        // Grayed is tested first, so a grayed title keeps its gray text even on the highlight.
        uint32_t color = ChromePixel(item.state & MF_GRAYED ? COLOR_GRAYTEXT
                                     : on                   ? COLOR_HIGHLIGHTTEXT
                                                            : COLOR_MENUTEXT);
        MenuLabel label = ParseMenuLabel(item.text);
        DrawLabel(c, titles[i].left + m.cw, titles[i].top + 1, label.text, label.mnemonic, color,
                  m);
    }
}

void DrawMenuPopup(Canvas &c, const PopupLayout &layout, const Menu &popup, int highlighted) {
    Metrics m = FontMetrics();
    PixelRect bounds{0, 0, layout.width, layout.height};
    c.fill(bounds, ChromePixel(COLOR_MENU));
    c.frame(bounds, ChromePixel(COLOR_WINDOWFRAME));
    for (size_t i = 0; i < popup.items.size() && i < layout.items.size(); ++i) {
        const MenuItem &item = popup.items[i];
        const PixelRect &r = layout.items[i];
        if (item.separator()) {
            c.hline(r.left, r.right, (r.top + r.bottom) / 2, ChromePixel(COLOR_WINDOWFRAME));
            continue;
        }
        bool on = static_cast<int>(i) == highlighted;
        if (on) c.fill(r, ChromePixel(COLOR_HIGHLIGHT));
        uint32_t color = ChromePixel(item.state & MF_GRAYED ? COLOR_GRAYTEXT
                                     : on                   ? COLOR_HIGHLIGHTTEXT
                                                            : COLOR_MENUTEXT);
        int textTop = r.top + (r.height() - m.ch) / 2;
        if (item.state & MF_CHECKED)
            DrawCheckMark(c, r.left + (m.checkMargin() - 8) / 2, r.top + (r.height() - 7) / 2 + 1,
                          color);
        MenuLabel label = ParseMenuLabel(item.text);
        DrawLabel(c, r.left + m.checkMargin(), textTop, label.text, label.mnemonic, color, m);
        if (!label.keyLabel.empty()) {
            // Key labels are flush right: each starts as far left of the right margin as its own
            // length needs.
            int x = r.right - m.rightMargin() - static_cast<int>(label.keyLabel.size()) * m.cw;
            c.text(x, textTop, label.keyLabel.data(), static_cast<int>(label.keyLabel.size()),
                   color, 0, false);
        }
    }
}

}  // namespace win
