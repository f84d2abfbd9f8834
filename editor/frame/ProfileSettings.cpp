// SPDX-License-Identifier: MIT
// The settings of the profile section "TamsaEdit": the starting mode, the
// indentation, the text and background colours and what the bell does.
#include "EditorState.h"
#include "frame/Frame.h"
#include "settings/Settings.h"
#include "view/View.h"

namespace {

COLORREF ReadColor(const char *key, SHORT systemIndex) {
    char value[80];
    GetProfileString(SETTINGS_SECTION, key, "", value, sizeof value);
    if (value[0] == 0) return GetSysColor(systemIndex);
    return static_cast<COLORREF>(ParseProfileNumber(value));
}

// "sound" or "flash" alone, "none", or (anything else) both.
WORD ReadBellStyle() {
    char value[80];
    GetProfileString(SETTINGS_SECTION, "bell", "both", value, sizeof value);
    if (lstrcmpi(value, "sound") == 0) return BELL_SOUND;
    if (lstrcmpi(value, "flash") == 0) return BELL_FLASH;
    if (lstrcmpi(value, "none") == 0) return 0;
    return BELL_SOUND | BELL_FLASH;
}

}  // namespace

LONG ParseProfileNumber(const char *text) {
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    // Digits beyond what 32 bits hold wrap around rather than overflow.
    DWORD value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + static_cast<DWORD>(*text - '0');
    return static_cast<LONG>(negative ? 0u - value : value);
}

void ReadProfileSettings(HWND hwnd) {
    char value[80];
    GetProfileString(SETTINGS_SECTION, KEY_MODE, MODE_INSERT, value, sizeof value);
    editor.frame.insertMode = lstrcmp(value, MODE_INSERT) == 0 ? 0 : 1;
    ToggleInsertMode(0);
    GetProfileString(SETTINGS_SECTION, KEY_INDENT, INDENT_OFF, value, sizeof value);
    editor.frame.autoIndent = lstrcmp(value, INDENT_OFF) == 0 ? 0 : 1;
    editor.frame.textColor = ReadColor(KEY_TEXT_COLOR, COLOR_WINDOWTEXT);
    editor.frame.backColor = ReadColor(KEY_BACK_COLOR, COLOR_WINDOW);
    ApplyEditorColors(hwnd);
    SetBellStyle(ReadBellStyle());
}
