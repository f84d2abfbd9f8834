// SPDX-License-Identifier: MIT
// The key table: which handler each key runs in each modifier state, and
// the dispatch of WM_KEYDOWN through it.
#include "EditorState.h"
#include "editing/Editing.h"
#include "editing/EditingInternal.h"
#include "text/History.h"
#include "view/View.h"

KeyHandler keyTable[kKeyRows][kKeyCodes];

namespace {

enum { kNormal = 0, kShift = 1, kCtrl = 2, kAlt = 3 };

struct KeyBinding {
    SHORT row;
    WORD code;
    KeyHandler handler;
};

// The Alt row stays empty; every key not named here has no handler.
const KeyBinding kBindings[] = {
    {kNormal, VK_BACK, Backspace},
    {kNormal, VK_TAB, TabToStop},
    {kNormal, VK_RETURN, CarriageReturn},
    {kNormal, VK_PRIOR, PageUp},
    {kNormal, VK_NEXT, PageDown},
    {kNormal, VK_END, GoLineEnd},
    {kNormal, VK_HOME, GoLineStart},
    {kNormal, VK_LEFT, CaretLeft},
    {kNormal, VK_UP, CaretUp},
    {kNormal, VK_RIGHT, CaretRight},
    {kNormal, VK_DOWN, CaretDown},
    {kNormal, VK_INSERT, ToggleInsertMode},
    {kNormal, VK_DELETE, DeleteChar},
    {kShift, VK_UP, MarkUp},
    {kShift, VK_DOWN, MarkDown},
    {kCtrl, VK_END, GoDocumentEnd},
    {kCtrl, VK_HOME, GoDocumentStart},
};

}  // namespace

void InitKeyTable() {
    MarkTabStops();
    for (auto &row : keyTable)
        for (KeyHandler &entry : row) entry = nullptr;
    for (const KeyBinding &b : kBindings) keyTable[b.row][b.code] = b.handler;
}

// The three modifiers are asked in this order, each later one overriding.
SHORT DispatchKey(WORD code) {
    if (code >= kKeyCodes) return 0;
    SHORT row = kNormal;
    if (GetKeyState(VK_SHIFT) < 0) row = kShift;
    if (GetKeyState(VK_CONTROL) < 0) row = kCtrl;
    if (GetKeyState(VK_MENU) < 0) row = kAlt;
    KeyHandler handler = keyTable[row][code];
    if (!handler) return 0;
    // Only Delete and Backspace go on a run of their own kind.
    if (handler != DeleteChar && handler != Backspace) EndTypingRun();
    handler(0);
    return 1;
}
