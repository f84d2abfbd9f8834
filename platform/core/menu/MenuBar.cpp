#include "core/menu/MenuBar.h"

#include "win/win.h"

namespace win {

// FIXME: menus are not loaded yet; no window has a menu bar.
int MenuBarHeight(HMENU) { return 0; }
void PaintMenuBar(Canvas &, const Window &, const PixelRect &) {}

}  // namespace win

// FIXME: no menu or icon resources yet.
HMENU LoadMenu(HANDLE, LPCSTR) { return 0; }
HICON LoadIcon(HANDLE, LPCSTR) { return 0; }
