// SPDX-License-Identifier: MIT
#include "core/msgbox/MessageBoxLayout.h"

#include <algorithm>

#include "core/controls/ControlSupport.h"
#include "core/controls/StaticControl.h"
#include "core/text/SystemFont.h"
#include "core/window/WindowManager.h"

namespace win {
namespace {

// Dialog units: a character cell is 4 wide and 8 high.
const int kMargin = 8, kButtonWidth = 40, kButtonHeight = 14, kButtonGap = 8, kIconGap = 8;

// The division rounds up, so a control is never smaller than the pixels it must hold: with cells 8
// pixels wide, 33 pixels give (132 + 7) / 8 = 17 units, not 16.
int PixelsToUnitsX(int px) {
    int cw = SystemFont::Get().cellWidth();
    return (px * 4 + cw - 1) / cw;
}
int PixelsToUnitsY(int px) {
    int ch = SystemFont::Get().cellHeight();
    return (px * 8 + ch - 1) / ch;
}

// Only bits 4 to 7 of the type pick the icon. A null result makes MessageBoxTemplate leave out the
// icon control and start the text at the margin.
const char *IconName(WORD type) {
    switch (type & 0x00F0) {
        case MB_ICONHAND:
            return kHandIconName;
        case MB_ICONQUESTION:
            return kQuestionIconName;
        case MB_ICONEXCLAMATION:
            return kExclamationIconName;
        case MB_ICONASTERISK:
            return kAsteriskIconName;
        default:
            return nullptr;
    }
}

ControlTemplate Control(const char *className, const std::string &text, SHORT id, int x, int y,
                        int w, int h, DWORD style) {
    ControlTemplate c;
    c.className = className;
    c.text = text;
    c.id = id;
    c.x = static_cast<SHORT>(x);
    c.y = static_cast<SHORT>(y);
    c.width = static_cast<SHORT>(w);
    c.height = static_cast<SHORT>(h);
    c.style = WS_CHILD | WS_VISIBLE | style;
    return c;
}

// The text's lines, wrapped at the usual width, or at the widest the
// screen allows when that many lines would not fit its height. When even
// those do not fit, lines from the middle give way to one "...", so that
// the start and the end of the text (where a message says why) both show.
std::vector<TextLine> FitText(const std::string &text, int textX, int screenWidth,
                              int screenHeight, bool &cut) {
    std::vector<TextLine> lines = WrapText(text, kMessageBoxColumns, false);
    if (screenWidth <= 0 || screenHeight <= 0) return lines;
    const SystemFont &font = SystemFont::Get();
    // All but the text: the frame, the caption, the margins and the buttons.
    int chromeWidth = 2 * kDialogFrame + (textX + kMargin) * font.cellWidth() / 4;
    // The height outside the text is three margins and the button row, 38 units. With cells 16
    // pixels high that is 38 * 16 / 8 = 76 pixels, to which the frame and the caption bar are
    // added.
    int chromeHeight = 2 * kDialogFrame + CaptionBarHeight() +
                       (3 * kMargin + kButtonHeight) * font.cellHeight() / 8;
    // At least three lines are allowed even when the quotient is smaller or negative, which leaves
    // room for a first line, the "..." and a last line.
    int maxLines = std::max(3, (screenHeight - chromeHeight) / font.cellHeight());
    if (static_cast<int>(lines.size()) <= maxLines) return lines;
    // The second wrap is at least as wide as the first, however narrow the screen is.
    int columns = std::max<int>(kMessageBoxColumns, (screenWidth - chromeWidth) / font.cellWidth());
    lines = WrapText(text, columns, false);
    if (static_cast<int>(lines.size()) <= maxLines) return lines;
    // One line of the allowance goes to the "...", and the rest is split with the odd line going
    // to the end: maxLines 10 keeps 4 at the start and 5 at the end. More than maxLines lines
    // exist here, so the two parts cannot overlap.
    size_t head = static_cast<size_t>(maxLines - 1) / 2, tail = static_cast<size_t>(maxLines - 1) - head;
    TextLine gap;
    gap.text = "...";
    // Tells MessageBoxTemplate to show the kept lines instead of the original text.
    cut = true;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(head),
                lines.end() - static_cast<std::ptrdiff_t>(tail));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(head), gap);
    return lines;
}

}  // namespace

// The low four bits choose the set, and a value not listed gets a single OK. The result is
// therefore never empty, which MessageBoxTemplate relies on when it indexes the default button.
std::vector<MessageBoxButton> MessageBoxButtons(WORD type) {
    switch (type & 0x000F) {
        case MB_OKCANCEL:
            return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        default:
            return {{IDOK, "OK"}};
    }
}

// The layout runs from the inside out: the icon fixes where the text starts, the fitted text gives
// the block's size, and that with the button row and the caption gives the dialog's size. The
// buttons are placed last because centring them needs the final width.
DialogTemplate MessageBoxTemplate(const std::string &text, const std::string &caption, WORD type,
                                  WORD *defaultId, int screenWidth, int screenHeight) {
    const char *icon = IconName(type);
    int iconWidth = icon ? PixelsToUnitsX(kMessageIconSize) : 0;
    int iconHeight = icon ? PixelsToUnitsY(kMessageIconSize) : 0;
    int textX = kMargin + (icon ? iconWidth + kIconGap : 0);
    bool cut = false;
    std::vector<TextLine> lines = FitText(text, textX, screenWidth, screenHeight, cut);
    int columns = 0;
    std::string shown;  // a text cut short shows as the lines kept, which the static keeps
    for (const TextLine &l : lines) {
        columns = std::max(columns, static_cast<int>(l.text.size()));
        shown += (shown.empty() ? "" : "\n") + l.text;
    }
    if (!cut) shown = text;  // wrapped at its widest line, it breaks where it broke here
    // An empty text still gets the width of one character, 4 units. Each line is 8 units high.
    int textWidth = std::max(columns, 1) * 4, textHeight = static_cast<int>(lines.size()) * 8;

    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.caption = caption;
    // The taller of icon and text sets the block's height, and the text is centred in it: one line
    // of 8 units beside an icon of 16 starts 4 units below the margin.
    int top = std::max(iconHeight, textHeight);
    if (icon)
        t.controls.push_back(Control("static", icon, kMessageBoxIconId, kMargin, kMargin, iconWidth,
                                     iconHeight, SS_ICON));
    t.controls.push_back(Control("static", shown, kMessageBoxTextId, textX,
                                 kMargin + (top - textHeight) / 2, textWidth, textHeight,
                                 SS_LEFT | kSsNoPrefix));

    std::vector<MessageBoxButton> buttons = MessageBoxButtons(type);
    int n = static_cast<int>(buttons.size());
    int rowWidth = n * kButtonWidth + (n - 1) * kButtonGap;
    int captionWidth = static_cast<int>(caption.size()) * 4 + 2 * kMargin;
    // The widest of three needs wins. With no icon, 20 columns of text need 8 + 80 + 8 = 96 units,
    // but OK and Cancel need 88 + 16 = 104, so the box is 104 wide unless the caption needs more.
    t.width = static_cast<SHORT>(
        std::max({textX + textWidth + kMargin, rowWidth + 2 * kMargin, captionWidth}));
    int buttonY = kMargin + top + kMargin;
    t.height = static_cast<SHORT>(buttonY + kButtonHeight + kMargin);

    // Bits 8 to 11 hold the default button's index, limited to the last button: MB_DEFBUTTON3 in a
    // Yes/No box gives min(2, 1) = 1, which is No.
    int chosen = std::min(static_cast<int>((type & 0x0F00) >> 8), n - 1);
    *defaultId = buttons[chosen].id;
    int x = (t.width - rowWidth) / 2;
    for (int i = 0; i < n; ++i) {
        // Only the first button starts a group, so the whole row is one group for the arrow keys.
        DWORD style =
            WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        t.controls.push_back(Control("button", buttons[i].text, static_cast<SHORT>(buttons[i].id),
                                     x + i * (kButtonWidth + kButtonGap), buttonY, kButtonWidth,
                                     kButtonHeight, style));
    }
    return t;
}

}  // namespace win
