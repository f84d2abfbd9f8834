// What the clipboard and block commands share inside blocks/.
#pragma once
#include "win/win.h"

// "Out of Memory" in a box owned by the main window, captioned with the
// operation's name ("Tamsa Edit - ToClipboard()").
void ShowOutOfMemory(LPCSTR caption);
