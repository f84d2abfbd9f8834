// Placeholder entry until the editor's frame lands.
#include "win/win.h"

SHORT WinMain(HINSTANCE, HINSTANCE, LPSTR, SHORT) { return 0; }
