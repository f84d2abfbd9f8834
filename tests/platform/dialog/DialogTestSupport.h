// SPDX-License-Identifier: MIT
// Dialogs for the tests of dialogs and controls: a shown frame window on a
// headless screen, templates written inline, dialog procedures as the
// test's own lambdas with a log of the commands they hear, and screen
// positions of controls for the mouse.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dialog/ModalDialog.h"
#include "core/gdi/Framebuffer.h"
#include "headless/Headless.h"
#include "win/win.h"

namespace dlgtest {

// A fresh window system with a shown, painted frame window (the owner of
// the dialogs). Its paints are counted.
HWND StartFrame(int width = 640, int height = 480);
int FramePaints();

// A control of a template: WS_CHILD | WS_VISIBLE are added to the style.
win::ControlTemplate Control(const char *className, const std::string &text, SHORT id, SHORT x,
                             SHORT y, SHORT width, SHORT height, DWORD style = 0);
win::DialogTemplate Dialog(DWORD style, SHORT x, SHORT y, SHORT width, SHORT height,
                           std::vector<win::ControlTemplate> controls,
                           const std::string &caption = "");

// The dialog procedure: the handler's answer, or 0 when it gives none.
// Every WM_COMMAND is logged first.
using DialogHandler = std::function<std::optional<BOOL>(HWND, WORD, WPARAM, LPARAM)>;
DLGPROCFN Procedure(DialogHandler handler);
struct Command {
    WORD id;
    WORD code;     // the notification in lParam's high word
    HWND control;  // lParam's low word
};
std::vector<Command> &Commands();
std::vector<WORD> CommandIds();  // of the commands with code 0 (BN_CLICKED, keys)

// A procedure that ends the dialog with the id of every command in ends.
DLGPROCFN EndingOn(std::initializer_list<WORD> ends);

// A modeless dialog (at 0, 0 of the frame) holding the controls, shown
// and painted; Pump hands the queue to it as a caller's loop would.
HWND Host(std::vector<win::ControlTemplate> controls, DLGPROCFN proc = nullptr, SHORT width = 200,
          SHORT height = 120);
void Pump(HWND dialog);

// Runs a dialog made from a template modally with a script acting while
// it waits.
SHORT RunScripted(const win::DialogTemplate &t, HWND owner, DLGPROCFN proc,
                  std::vector<std::function<void()>> steps);

// Screen geometry.
win::PixelRect ScreenRect(HWND window);  // the whole window
win::PixelRect ClientOnScreen(HWND window);
POINT Center(HWND window);
void ClickOn(HWND window);
// The bounding box of the pixels in area that are not of the colour.
win::PixelRect InkBox(const win::PixelRect &area, uint32_t background);
int CountColor(const win::PixelRect &area, uint32_t color);

// The dialog whose procedure runs now (the top-level window of the focus).
HWND ActiveDialog();
// The text of a window.
std::string TextOf(HWND window);
// The dialog code a control answers, and whether it looks default.
LONG DialogCode(HWND control);
bool LooksDefault(HWND control);

}  // namespace dlgtest
