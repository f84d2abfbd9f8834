// SPDX-License-Identifier: MIT
// USER: classes and windows, the message loop, painting, caret, scroll bars,
// cursors, menus, dialogs and controls, message boxes, clipboard, beeps.
#pragma once
#include "win/types.h"

// Classes and windows
ATOM RegisterClass(const WNDCLASS *windowClass);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, SHORT x, SHORT y, SHORT width,
                  SHORT height, HWND parent, HMENU menuOrId, HANDLE instance, void *param);
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, SHORT command);
void MoveWindow(HWND window, SHORT x, SHORT y, SHORT width, SHORT height, BOOL repaint);
void SetWindowText(HWND window, LPCSTR text);
SHORT GetWindowText(HWND window, LPSTR out, SHORT size);
SHORT GetWindowTextLength(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
void GetClientRect(HWND window, RECT *rect);
void GetWindowRect(HWND window, RECT *rect);  // screen coordinates
WORD GetWindowWord(HWND window, SHORT index);
HWND GetParent(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus(void);
HWND SetCapture(HWND window);
void ReleaseCapture(void);
LONG DefWindowProc(HWND window, WORD message, WPARAM wParam, LPARAM lParam);

// Messages
BOOL GetMessage(MSG *msg, HWND window, WORD first, WORD last);
BOOL PeekMessage(MSG *msg, HWND window, WORD first, WORD last, WORD remove);
BOOL PostMessage(HWND window, WORD message, WPARAM wParam, LPARAM lParam);
LONG SendMessage(HWND window, WORD message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(SHORT exitCode);
BOOL TranslateMessage(const MSG *msg);
LONG DispatchMessage(const MSG *msg);
SHORT GetKeyState(SHORT virtualKey);  // negative while down; low bit: toggled
WORD SetTimer(HWND window, WORD id, WORD milliseconds, FARPROC procedure);
BOOL KillTimer(HWND window, WORD id);
DWORD GetCurrentTime(void);

// Painting
void InvalidateRect(HWND window, const RECT *rect, BOOL erase);
void ValidateRect(HWND window, const RECT *rect);
void UpdateWindow(HWND window);
BOOL GetUpdateRect(HWND window, RECT *rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT *paint);
void EndPaint(HWND window, const PAINTSTRUCT *paint);
void ScrollWindow(HWND window, SHORT dx, SHORT dy, const RECT *scrollRect, const RECT *clipRect);
DWORD GetSysColor(SHORT index);

// Caret
void CreateCaret(HWND window, HANDLE bitmap, SHORT width, SHORT height);
void DestroyCaret(void);
void SetCaretPos(SHORT x, SHORT y);
void GetCaretPos(POINT *point);
void ShowCaret(HWND window);
void HideCaret(HWND window);
void SetCaretBlinkTime(WORD milliseconds);
WORD GetCaretBlinkTime(void);

// Scroll bars
void SetScrollRange(HWND window, SHORT bar, SHORT minimum, SHORT maximum, BOOL redraw);
void GetScrollRange(HWND window, SHORT bar, SHORT *minimum, SHORT *maximum);
SHORT SetScrollPos(HWND window, SHORT bar, SHORT position, BOOL redraw);
SHORT GetScrollPos(HWND window, SHORT bar);

// Cursors and icons
HCURSOR LoadCursor(HANDLE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HICON LoadIcon(HANDLE instance, LPCSTR name);

// Beeps
// Rings the bell as SetBellStyle chose: the desktop's bell sounds, and the
// active window (the main window, or the dialog that refused) flashes for
// a tenth of a second, its client area shown inverted.
void MessageBeep(WORD type);
// This platform's own: what MessageBeep does from now on, BELL_SOUND and
// BELL_FLASH combined (both at the start; 0 keeps it silent and still).
// Returns the style before.
WORD SetBellStyle(WORD style);

// Menus
HMENU LoadMenu(HANDLE instance, LPCSTR name);
HMENU GetMenu(HWND window);
HMENU GetSystemMenu(HWND window, BOOL revert);
HMENU GetSubMenu(HMENU menu, SHORT position);  // the popup at a position of a bar, or 0
// EnableMenuItem and CheckMenuItem return the previous state, or -1 for
// no such item; GetMenuState returns the MF_ flags, or 0xFFFF.
BOOL EnableMenuItem(HMENU menu, WORD item, WORD flags);
BOOL CheckMenuItem(HMENU menu, WORD item, WORD flags);
WORD GetMenuState(HMENU menu, WORD item, WORD flags);
HANDLE LoadAccelerators(HANDLE instance, LPCSTR name);
SHORT TranslateAccelerator(HWND window, HANDLE table, const MSG *msg);

// Dialogs
SHORT DialogBox(HANDLE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc);
HWND CreateDialog(HANDLE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc);
void EndDialog(HWND dialog, SHORT result);
BOOL IsDialogMessage(HWND dialog, MSG *msg);
HWND GetDlgItem(HWND dialog, SHORT id);
void SetDlgItemText(HWND dialog, SHORT id, LPCSTR text);
SHORT GetDlgItemText(HWND dialog, SHORT id, LPSTR out, SHORT size);
void SetDlgItemInt(HWND dialog, SHORT id, WORD value, BOOL isSigned);
WORD GetDlgItemInt(HWND dialog, SHORT id, BOOL *valid, BOOL isSigned);
void CheckDlgButton(HWND dialog, SHORT id, WORD check);
WORD IsDlgButtonChecked(HWND dialog, SHORT id);
void CheckRadioButton(HWND dialog, SHORT first, SHORT last, SHORT checked);
LONG SendDlgItemMessage(HWND dialog, SHORT id, WORD message, WPARAM wParam, LPARAM lParam);
// DlgDirList leaves the bare pattern in pathPattern (never longer than it
// was). DlgDirSelect writes a path that can be as long as the file
// system's: out must hold OFS_MAXPATHNAME bytes; a directory comes back
// as its name followed by "/".
SHORT DlgDirList(HWND dialog, LPSTR pathPattern, SHORT listBox, SHORT staticPath, WORD attributes);
BOOL DlgDirSelect(HWND dialog, LPSTR out, SHORT listBox);

// Message boxes
SHORT MessageBox(HWND owner, LPCSTR text, LPCSTR caption, WORD type);

// Clipboard
BOOL OpenClipboard(HWND window);
BOOL CloseClipboard(void);
BOOL EmptyClipboard(void);
HANDLE SetClipboardData(WORD format, HANDLE data);
HANDLE GetClipboardData(WORD format);
BOOL IsClipboardFormatAvailable(WORD format);
// This platform's own: TRUE when the last GetClipboardData gave no data
// because the desktop's text is larger than any paste can take (more than
// 65,535 lines or about 1 GB). *lines is the lines it holds, counted to its
// end when *whole is TRUE; FALSE: it holds more (the count stopped at the
// bound of bytes or when the whole read's time ran out). FALSE when that
// call gave data or failed for another reason (the text not handed over).
BOOL GetClipboardOverflow(DWORD *lines, BOOL *whole);
// This platform's own: TRUE when the last GetClipboardData gave no text,
// or the last CloseClipboard could not hand the text set to the desktop,
// for want of memory (the clipboard then stays as it was and the text set
// is freed); FALSE otherwise.
BOOL ClipboardLackedMemory(void);
// This platform's own: the desktop's primary selection, the text marked
// last in any program, which a middle click pastes. SetPrimarySelection
// offers a text there (with CR LF line ends, in a clipboard format:
// CF_TEXT or CF_UTF8TEXT) and leaves the clipboard alone; FALSE when the
// desktop did not take it. GetPrimarySelection gives its text in the format
// asked for, NUL-ended, in a new moveable block the caller frees; 0 when it
// holds none, the program holding it did not hand it over in time, or
// memory is short.
BOOL SetPrimarySelection(WORD format, LPCSTR text);
HGLOBAL GetPrimarySelection(WORD format);

// Dropped files, as the platform's shell library has them: the window that
// called DragAcceptFiles (one at a time) receives WM_DROPFILES, its wParam
// the drop, when files are dropped on the desktop window. DragQueryFile
// gives the number of files for the index 0xFFFF, else copies the path of
// the file of that index (in the host's bytes, as a record's szPathName
// holds one) cut to size - 1 bytes and returns its length, or the length
// alone when out is null. DragFinish frees the drop.
void DragAcceptFiles(HWND window, BOOL accept);
WORD DragQueryFile(HDROP drop, WORD index, LPSTR out, WORD size);
void DragFinish(HDROP drop);

// This platform's addresses do not fit in a 32-bit lParam: messages that
// carry an address (WM_SETTEXT, WM_GETTEXT, LB_ADDSTRING, LB_GETTEXT, ...)
// carry a token made by PointerToLParam and read back by LParamToPointer.
LPARAM PointerToLParam(const void *address);
void *LParamToPointer(LPARAM token);
