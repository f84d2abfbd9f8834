// SPDX-License-Identifier: MIT
// PointerToLParam and LParamToPointer, over the system's token ring.
#include "core/System.h"
#include "win/win.h"

LPARAM PointerToLParam(const void *address) {
    return win::Sys().pointerTokens.make(address);
}

void *LParamToPointer(LPARAM token) {
    return win::Sys().pointerTokens.address(token);
}
