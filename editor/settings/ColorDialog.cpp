// SPDX-License-Identifier: MIT
// The Colours dialog: six scroll bars set the red, green and blue of the
// text and of the background, a sample drawn by the procedure itself (over
// two empty user items) follows every change, thumb drags included, and
// OK makes the two colours the editor's and stores them in the profile.
#include <cstdio>

#include "EditorState.h"
#include "resources/DialogIds.h"
#include "settings/Settings.h"
#include "settings/SettingsInternal.h"
#include "view/View.h"

namespace {

enum : SHORT { ID_FIRST_BAR = ID_TEXT_RED, ID_LAST_BAR = ID_BACK_BLUE };
enum : SHORT { TEXT_COMPONENTS = 0, BACK_COMPONENTS = 3 };
constexpr SHORT STEP = 32;
constexpr SHORT MAX_COMPONENT = 255;
// The sample's text, drawn in the chosen colours.
const char kSampleText[] = "Change Text Color";

COLORREF ColorOf(SHORT first) {
    const SHORT *c = editor.settings.colorComponents + first;
    return RGB(c[0], c[1], c[2]);
}

void TakeComponents(COLORREF color, SHORT first) {
    for (SHORT i = 0; i < 3; ++i)
        editor.settings.colorComponents[first + i] = static_cast<SHORT>((color >> (8 * i)) & 0xFF);
}

void DrawSample(HWND dialog) {
    HDC dc = GetDC(dialog);
    COLORREF back = ColorOf(BACK_COMPONENTS);
    SetTextColor(dc, ColorOf(TEXT_COMPONENTS));
    SetBkColor(dc, back);
    if (editor.settings.sampleBrush) DeleteObject(editor.settings.sampleBrush);
    editor.settings.sampleBrush = CreateSolidBrush(back);
    FillRect(dc, &editor.settings.sampleRect, editor.settings.sampleBrush);
    TextOut(dc, 68, 12, kSampleText, static_cast<SHORT>(sizeof kSampleText - 1));
    ReleaseDC(dialog, dc);
}

BOOL InitColorDialog(HWND dialog) {
    TakeComponents(editor.frame.textColor, TEXT_COMPONENTS);
    TakeComponents(editor.frame.backColor, BACK_COMPONENTS);
    for (SHORT id = ID_FIRST_BAR; id <= ID_LAST_BAR; ++id) {
        HWND bar = GetDlgItem(dialog, id);
        SetScrollRange(bar, SB_CTL, 0, MAX_COMPONENT, FALSE);
        SetScrollPos(bar, SB_CTL, editor.settings.colorComponents[id - ID_FIRST_BAR], TRUE);
    }
    editor.settings.sampleRect = RECT{8, 4, 272, 36};
    return 1;
}

// A component after a scroll code; a step is a line or a page alike.
SHORT ScrolledValue(SHORT value, WPARAM code, WORD thumb) {
    switch (code) {
        case SB_LINEUP:
        case SB_PAGEUP:
            return value > STEP ? static_cast<SHORT>(value - STEP) : 0;
        case SB_LINEDOWN:
        case SB_PAGEDOWN:
            return value < MAX_COMPONENT - STEP ? static_cast<SHORT>(value + STEP) : MAX_COMPONENT;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // A position from outside the bar's range still gives a colour byte.
            return thumb < MAX_COMPONENT ? static_cast<SHORT>(thumb) : MAX_COMPONENT;
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return MAX_COMPONENT;
        default:
            return value;
    }
}

// WM_HSCROLL: the bar is the high word of lParam.
BOOL ScrollComponent(HWND dialog, WPARAM code, LPARAM lParam) {
    HWND bar = HIWORD(lParam);
    SHORT id = static_cast<SHORT>(GetWindowWord(bar, GWW_ID));
    if (id < ID_FIRST_BAR || id > ID_LAST_BAR || GetDlgItem(dialog, id) != bar) return 0;
    SHORT *component = &editor.settings.colorComponents[id - ID_FIRST_BAR];
    *component = ScrolledValue(*component, code, LOWORD(lParam));
    SetScrollPos(bar, SB_CTL, *component, TRUE);
    DrawSample(dialog);
    return 1;
}

// Stores both colours in one write of the profile.
void StoreColors(void) {
    char text[16], back[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(editor.frame.textColor));
    std::snprintf(back, sizeof back, "%lu", static_cast<unsigned long>(editor.frame.backColor));
    const LPCSTR keys[] = {KEY_TEXT_COLOR, KEY_BACK_COLOR};
    const LPCSTR values[] = {text, back};
    WriteSettings(keys, values, 2);
}

BOOL ColorDialogCommand(HWND dialog, WORD id) {
    switch (id) {
        case IDOK:
            editor.frame.textColor = ColorOf(TEXT_COMPONENTS);
            editor.frame.backColor = ColorOf(BACK_COMPONENTS);
            StoreColors();
            EndDialog(dialog, 0);
            return 1;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void ColorCommand(HWND window, HANDLE instance) {
    RunSettingsDialog(instance, "Color", COLORDLGPROC);
    if (editor.settings.sampleBrush) DeleteObject(editor.settings.sampleBrush);
    editor.settings.sampleBrush = 0;
    // After Cancel as after OK: the colours in force are set again and the
    // text repainted in them.
    ApplyEditorColors(window);
    RepaintTextArea();
    ReportUnsavedSettings("ColorCommand");
}

BOOL COLORDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return InitColorDialog(dialog);
        case WM_PAINT:
            DrawSample(dialog);
            return 0;  // the dialog manager paints the rest
        case WM_HSCROLL:
            return ScrollComponent(dialog, wParam, lParam);
        case WM_COMMAND:
            return ColorDialogCommand(dialog, wParam);
        default:
            return 0;
    }
}
