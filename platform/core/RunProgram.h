// SPDX-License-Identifier: MIT
// Running the program: the application's WinMain, then what the layer
// still holds for it freed, as the end of a process frees it.
#pragma once
#include "core/System.h"
#include "core/profile/ProfileStorage.h"
#include "win/win.h"

namespace win {

// Removes what writes of the profile cut off by a kill left beside it, then
// calls WinMain with the instance 1, no previous instance, the command line
// and SW_SHOWNORMAL; then frees the clipboard's data, which the clipboard
// owns past the program's last window. Returns WinMain's result. Inline, so
// that WinMain is resolved where the program is linked, after the editor.
inline int RunProgram(LPSTR commandLine) {
    ProfileStorage::RemoveLeftovers();
    int result = WinMain(1, 0, commandLine, SW_SHOWNORMAL);
    Sys().clipboard.release();
    return result;
}

}  // namespace win
