// SPDX-License-Identifier: MIT
#include "core/resources/ScriptConstants.h"

#include "win/constants.h"

namespace win {
namespace {

// Turns the names of platform constants into numbers for resource scripts. A macro fills a fixed
// table that pairs each name's spelling with its value from win/constants.h, and a single lookup
// walks that table from the top. The table does not change while the program runs, so lookups
// share no changing state and may come in any order. ScriptReader uses the lookup both to read
// values and to refuse a #define of a platform name.
struct Constant {
    const char *name;
    int64_t value;
};

// The # operator takes the argument as written, while the second use is macro-expanded, so one
// mention yields both halves: C(VK_F3) gives the text "VK_F3" with the value 0x72. Calling C
// through another macro could expand the name first and store the wrong text.
#define C(name) \
    { #name, static_cast < int64_t>(name) }

const Constant kConstants[] = {
    // Window styles
    C(WS_OVERLAPPED),
    C(WS_POPUP),
    C(WS_CHILD),
    C(WS_VISIBLE),
    C(WS_DISABLED),
    C(WS_CLIPSIBLINGS),
    C(WS_CLIPCHILDREN),
    C(WS_BORDER),
    C(WS_DLGFRAME),
    C(WS_CAPTION),
    C(WS_VSCROLL),
    C(WS_HSCROLL),
    C(WS_SYSMENU),
    C(WS_THICKFRAME),
    C(WS_GROUP),
    C(WS_TABSTOP),
    C(WS_MINIMIZEBOX),
    C(WS_MAXIMIZEBOX),
    C(WS_OVERLAPPEDWINDOW),
    C(DS_MODALFRAME),
    // Control styles
    C(SS_LEFT),
    C(SS_CENTER),
    C(SS_RIGHT),
    C(SS_ICON),
    C(SS_USERITEM),
    C(BS_PUSHBUTTON),
    C(BS_DEFPUSHBUTTON),
    C(BS_CHECKBOX),
    C(BS_AUTOCHECKBOX),
    C(BS_RADIOBUTTON),
    C(BS_GROUPBOX),
    C(ES_LEFT),
    C(ES_AUTOHSCROLL),
    C(LBS_NOTIFY),
    C(LBS_SORT),
    C(LBS_STANDARD),
    C(SBS_HORZ),
    C(SBS_VERT),
    // Dialog results and system commands
    C(IDOK),
    C(IDCANCEL),
    C(IDABORT),
    C(IDRETRY),
    C(IDIGNORE),
    C(IDYES),
    C(IDNO),
    C(SC_CLOSE),
    // Virtual keys
    C(VK_CANCEL),
    C(VK_BACK),
    C(VK_TAB),
    C(VK_CLEAR),
    C(VK_RETURN),
    C(VK_SHIFT),
    C(VK_CONTROL),
    C(VK_MENU),
    C(VK_PAUSE),
    C(VK_CAPITAL),
    C(VK_ESCAPE),
    C(VK_SPACE),
    C(VK_PRIOR),
    C(VK_NEXT),
    C(VK_END),
    C(VK_HOME),
    C(VK_LEFT),
    C(VK_UP),
    C(VK_RIGHT),
    C(VK_DOWN),
    C(VK_SELECT),
    C(VK_PRINT),
    C(VK_EXECUTE),
    C(VK_SNAPSHOT),
    C(VK_INSERT),
    C(VK_DELETE),
    C(VK_HELP),
    C(VK_NUMPAD0),
    C(VK_NUMPAD1),
    C(VK_NUMPAD2),
    C(VK_NUMPAD3),
    C(VK_NUMPAD4),
    C(VK_NUMPAD5),
    C(VK_NUMPAD6),
    C(VK_NUMPAD7),
    C(VK_NUMPAD8),
    C(VK_NUMPAD9),
    C(VK_MULTIPLY),
    C(VK_ADD),
    C(VK_SEPARATOR),
    C(VK_SUBTRACT),
    C(VK_DECIMAL),
    C(VK_DIVIDE),
    C(VK_F1),
    C(VK_F2),
    C(VK_F3),
    C(VK_F4),
    C(VK_F5),
    C(VK_F6),
    C(VK_F7),
    C(VK_F8),
    C(VK_F9),
    C(VK_F10),
    C(VK_F11),
    C(VK_F12),
    C(VK_NUMLOCK),
};

#undef C

}  // namespace

bool LookUpScriptConstant(const std::string &name, int64_t *value) {
    // The comparison is exact, so ws_popup is not found. On a miss *value stays untouched, and a
    // caller must test the result before reading it.
    for (const Constant &c : kConstants)
        if (name == c.name) {
            *value = c.value;
            return true;
        }
    return false;
}

}  // namespace win
