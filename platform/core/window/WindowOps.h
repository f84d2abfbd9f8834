// SPDX-License-Identifier: MIT
// Operations on windows that several parts of the core share.
#pragma once
#include "core/window/Window.h"

namespace win {

// Adds an area (client coordinates; null: the whole client area) to the
// window's update area.
void InvalidateClient(Window &w, const PixelRect *area, bool erase);
// The window and every window inside it are drawn afresh.
void InvalidateTree(Window &w, bool erase);
// Follows the desktop window's new size.
void ResizeFrame(int width, int height);
// Registers the layer's own classes ("scrollbar" and the controls) once.
void EnsureBuiltInClasses();
// Sends WM_SIZE with the client area's size.
void SendSize(Window &w);
// CreateWindow for a class already found (dialogs make their controls of
// the built-in classes, whatever the application registered).
HWND CreateWindowOfClass(const WindowClass &windowClass, LPCSTR title, DWORD style, SHORT x,
                         SHORT y, SHORT width, SHORT height, HWND parent, HMENU menuOrId,
                         HANDLE instance);

}  // namespace win
