// SPDX-License-Identifier: MIT
// The look of the dialog controls, the caption bar and the message-box
// icons, as pure drawing functions: state in, pixels out. Coordinates are
// the canvas's (a control's client area); text is in the system font.
//
// Sections: text lines; buttons; static, edit and list box; caption;
// icons; focus.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/draw/Canvas.h"

namespace win {

struct IconTemplate;

// One line of a control's text; underline is the index of the character
// drawn with a line beneath it (the mnemonic), or -1.
struct TextLine {
    std::string text;
    int underline = -1;
};

enum class TextAlign { Left, Center, Right };

// Fills bounds with bg, then draws the lines from its top, one cell high
// each, aligned within its width.
void DrawTextLines(Canvas &c, const PixelRect &bounds, const std::vector<TextLine> &lines,
                   TextAlign align, uint32_t fg, uint32_t bg);
// One line at (x, y) on a transparent background, with its underline.
void DrawTextLine(Canvas &c, int x, int y, const TextLine &line, uint32_t fg);

struct ButtonLook {
    TextLine label;
    bool enabled = true;
    bool focused = false;
    bool pressed = false;            // held down by the mouse or the space bar
    bool isDefault = false;          // the heavy border of the default push button
    bool checked = false;            // check boxes and radio buttons
    uint32_t background = 0xFFFFFF;  // what lies around the control
};

void DrawPushButton(Canvas &c, const PixelRect &bounds, const ButtonLook &look);
void DrawCheckBox(Canvas &c, const PixelRect &bounds, const ButtonLook &look);
void DrawRadioButton(Canvas &c, const PixelRect &bounds, const ButtonLook &look);
void DrawGroupBox(Canvas &c, const PixelRect &bounds, const ButtonLook &look);

// A single-line edit field's inside: the visible part of its text from
// pixel x = inset, the selection [selStart, selEnd) in visible characters
// shown inverted.
struct EditLook {
    std::string visibleText;
    int textX = 0, textY = 0;
    int selStart = 0, selEnd = 0;
    bool enabled = true;
};
void DrawEditField(Canvas &c, const PixelRect &bounds, const EditLook &look);

// A list box's rows from its top; selectedRow and focusRow index the rows
// given (-1: none on view).
struct ListLook {
    std::vector<std::string> rows;
    int rowHeight = 16;
    int selectedRow = -1;
    int focusRow = -1;
    bool enabled = true;
};
void DrawListBox(Canvas &c, const PixelRect &bounds, const ListLook &look);

// A popup's caption bar: the text centred on the caption colour, with a
// rule along its bottom row.
void DrawCaptionBar(Canvas &c, const PixelRect &bounds, const std::string &text);

// An icon resource at its natural size; transparent pixels leave what lies
// beneath.
void DrawIcon(Canvas &c, int x, int y, const IconTemplate &icon);

enum class MessageIcon { None, Hand, Question, Exclamation, Asterisk };
// The message box's own icons, drawn kMessageIconSize square at (x, y).
enum { kMessageIconSize = 32 };
void DrawMessageIcon(Canvas &c, int x, int y, MessageIcon icon);

// The dotted rectangle that marks the focus, drawn by inverting every
// other pixel of the outline.
void DrawFocusRect(Canvas &c, const PixelRect &r);

}  // namespace win
