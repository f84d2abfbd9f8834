// SPDX-License-Identifier: MIT
// GDI: device contexts, text, colours, brushes, printing escapes.
#pragma once
#include "win/types.h"

// A context from GetDC goes back through ReleaseDC; one from CreateDC ends with DeleteDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void *initData);
BOOL DeleteDC(HDC dc);

BOOL TextOut(HDC dc, SHORT x, SHORT y, LPCSTR text, SHORT count);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF GetBkColor(HDC dc);
SHORT SetBkMode(HDC dc, SHORT mode);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC *metrics);
// Width in the low word, height in the high: 0x00100050 is 80 wide and 16 high.
DWORD GetTextExtent(HDC dc, LPCSTR text, SHORT count);
SHORT GetDeviceCaps(HDC dc, SHORT index);

HBRUSH CreateSolidBrush(COLORREF color);
BOOL DeleteObject(HGDIOBJ object);
BOOL UnrealizeObject(HGDIOBJ object);
// Leaves out the right and bottom edges: left 0, right 8 fills columns 0 to 7.
SHORT FillRect(HDC dc, const RECT *rect, HBRUSH brush);

SHORT Escape(HDC dc, SHORT escape, SHORT count, LPCSTR inData, void *outData);
// This platform's own: why the printer's last escape that failed failed,
// as a phrase for a message ("the printer does not answer"), cut to
// size - 1 bytes; returns its length, 0 (an empty text) when the printer
// gave no reason or nothing failed.
SHORT GetPrintFailure(HDC dc, LPSTR out, SHORT size);
