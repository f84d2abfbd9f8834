// Accelerator tables.
#include "win/win.h"

// FIXME: accelerator resources are not loaded yet; no key is translated.
HANDLE LoadAccelerators(HANDLE, LPCSTR) { return 0; }
SHORT TranslateAccelerator(HWND, HANDLE, const MSG *) { return 0; }
