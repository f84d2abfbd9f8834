// SPDX-License-Identifier: MIT
// Resource scripts: a program's menus, accelerator tables, dialog
// templates and icons written as text that a person reads and edits.
//
// Lexical rules
//   Comments run from // to the end of the line or from /* to */.
//   Names are letters, digits and '_', not starting with a digit. The
//   statement keywords (MENU, BEGIN, MENUITEM, ...) may be written in any
//   case; the platform's constant names (WS_POPUP, VK_F3, IDOK, ...) are
//   written exactly as in win/constants.h.
//   Numbers are decimal (160, -1) or hexadecimal (0x8000), at most 32 bits.
//   Strings stand in double quotes on one line. \t is a tab, \n a line
//   break, \" a quote, \\ a backslash and \xNN the ANSI byte NN; any other
//   text is UTF-8 and becomes ANSI (Windows-1252).
//   Blocks are enclosed in BEGIN and END, or in { and }.
//
// Directives, each on a line of its own as in C
//   #include "CommandIds.h"
//   #define CMD_OPEN 2
//     #define gives a name a value (an expression, as an id) for the rest
//     of the script; a name is defined once, or again with the same value,
//     and the platform's constant names cannot be defined. #include reads
//     the definitions of a header the program carries
//     (ApplicationResourceHeader): a header holds only #define lines and
//     #pragma once (which is accepted and does nothing), so that the
//     program's C++ code includes the same header for the same numbers.
//
// Resources
//   Each resource starts with its name, then its type. The name is a name,
//   a string or a number (a number n is what MAKEINTRESOURCE(n) finds).
//   Names are found without regard to case; a script may not define two
//   resources of one type with the same name, and a later script replaces
//   a resource of an earlier one.
//
//   Edit MENU
//   BEGIN
//       POPUP "&File"
//       BEGIN
//           MENUITEM "&Open...\tShft+F3", 2
//           MENUITEM SEPARATOR
//           MENUITEM "&Undo\tAlt+BkSpc", 20, GRAYED
//       END
//   END
//     A menu is a bar of POPUPs; a POPUP holds MENUITEMs. '&' marks the mnemonic letter ("&&" is a
//     plain '&'); a tab separates the text from the key label shown right-aligned. Options after
//     the id (or after a POPUP's text), with or without commas: GRAYED (drawn gray, cannot be
//     chosen), INACTIVE (cannot be chosen), CHECKED.
//
//   EditAccelerators ACCELERATORS
//   BEGIN
//       VK_F3, 2, VIRTKEY, SHIFT
//       "A", 30, VIRTKEY, CONTROL, ALT
//   END
//     Each entry is a key, the command it sends and its flags. The key is
//     a virtual-key name, a number or a one-character string naming the
//     key of a letter or digit. VIRTKEY may be written or left out (every
//     entry is a virtual-key entry); SHIFT, CONTROL and ALT must all match
//     the modifiers held; NOINVERT is accepted and has no effect.
//
//   AboutBox DIALOG 20, 20, 160, 80
//   STYLE WS_POPUP | WS_DLGFRAME
//   CAPTION "About"
//   BEGIN
//       CTEXT "Tamsa Edit", -1, 0, 12, 160, 8
//       ICON "Edit", -1, 8, 8
//       CONTROL "OK", IDOK, "button", BS_DEFPUSHBUTTON | WS_TABSTOP, 64, 60, 32, 14
//   END
//     The dialog's position and size, and those of its controls, are in
//     dialog units. STYLE and CAPTION are optional. Control statements:
//       CONTROL text, id, class, style, x, y, width, height
//       LTEXT | CTEXT | RTEXT text, id, x, y, width, height [, style]
//       PUSHBUTTON | DEFPUSHBUTTON | CHECKBOX | RADIOBUTTON | GROUPBOX
//                  text, id, x, y, width, height [, style]
//       EDITTEXT | LISTBOX | SCROLLBAR  id, x, y, width, height [, style]
//       ICON name, id, x, y [, width, height [, style]]
//     The class of CONTROL is a string or a name ("button", "static",
//     "edit", "listbox", "scrollbar" or a class the program registers);
//     it is kept in lower case. Every control is a visible child:
//     WS_CHILD | WS_VISIBLE are added to its style. The short statements
//     add their class style and nothing else (SS_LEFT, SS_CENTER,
//     SS_RIGHT, BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_CHECKBOX,
//     BS_RADIOBUTTON, BS_GROUPBOX, ES_LEFT, SBS_HORZ, SS_ICON): WS_GROUP,
//     WS_TABSTOP and WS_BORDER are written where a control has them. An
//     ICON control's text is the icon's name; its size, 0 when left out,
//     is the icon's own.
//
//   Style expressions join terms with '|'. A term is a number, a constant
//   name, a parenthesised expression or NOT followed by a term; NOT takes
//   its bits out of the result, including the ones a statement adds
//   (WS_TABSTOP | NOT WS_VISIBLE makes a hidden control). Ids, positions
//   and sizes are expressions too (IDOK, -1).
//
//   Edit ICON 32, 32
//   BEGIN
//       PALETTE "k" = 0x000000, "w" = 0xFFFFFF, "y" = 0xFFFF00
//       "....kkkkkkkk...."
//       ...
//   END
//     An icon is its width and height in pixels, PALETTE statements that
//     give characters their colour as 0xRRGGBB (red first, as written in
//     HTML), and one string per row of exactly width characters. '.' is a
//     transparent pixel and cannot be given a colour.
#pragma once
#include <string>
#include <vector>

#include "core/resources/Resources.h"

namespace win {

struct ResourceSet {
    std::vector<MenuTemplate> menus;
    std::vector<AcceleratorTemplate> accelerators;
    std::vector<DialogTemplate> dialogs;
    std::vector<IconTemplate> icons;
};

// The text of a header a script includes, by its name; null for none.
using ScriptHeaderLookup = const char *(*)(const char *name);

// Reads a whole script, finding the headers it includes with headers (none
// when null). On failure, out is left empty and error reads "line N: what
// is wrong", N a line of the script (of its #include for an error in a
// header).
bool ParseResourceScript(const std::string &script, ResourceSet *out, std::string *error,
                         ScriptHeaderLookup headers = nullptr);

// The name a resource lookup uses for a name argument of the interface:
// the string itself, or "#n" for MAKEINTRESOURCE(n). "" for none.
std::string ResourceNameOf(const char *name);

}  // namespace win
