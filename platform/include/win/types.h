// SPDX-License-Identifier: MIT
// Basic types of the window-system interface: 16-bit handles and words,
// 32-bit longs, the records the calls exchange.
#pragma once
#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int16_t SHORT;
typedef int32_t LONG;
typedef int16_t BOOL;
typedef char *LPSTR;
typedef const char *LPCSTR;

// Every object is named by a 16-bit handle; 0 is "none".
typedef WORD HANDLE;
typedef HANDLE HWND;
typedef HANDLE HDC;
typedef HANDLE HMENU;
typedef HANDLE HBRUSH;
typedef HANDLE HDROP;
typedef HANDLE HCURSOR;
typedef HANDLE HICON;
typedef HANDLE HGDIOBJ;
typedef HANDLE HINSTANCE;
typedef HANDLE HGLOBAL;
typedef WORD ATOM;
typedef WORD WPARAM;     // 16 bits, as on the original platform
typedef LONG LPARAM;     // 32 bits
typedef DWORD COLORREF;  // red in the low byte, then green, then blue

#ifndef FALSE
#define FALSE 0
#define TRUE 1
#endif
#ifndef NULL
#define NULL 0
#endif

// Exported procedures are ordinary functions. FARPROC is the generic form
// that MakeProcInstance, DialogBox and Escape(SETABORTPROC) pass around.
typedef void (*FARPROC)(void);
typedef LONG (*WNDPROCFN)(HWND, WORD, WPARAM, LPARAM);
typedef BOOL (*DLGPROCFN)(HWND, WORD, WPARAM, LPARAM);
typedef BOOL (*ABORTPROCFN)(HDC, SHORT);

#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
#define LOBYTE(w) ((BYTE)((w)&0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#define MAKEINTRESOURCE(i) ((LPSTR)(uintptr_t)((WORD)(i)))

struct POINT {
    SHORT x;
    SHORT y;
};

struct RECT {
    SHORT left;
    SHORT top;
    SHORT right;
    SHORT bottom;
};
typedef RECT *LPRECT;

struct MSG {
    HWND hwnd;
    WORD message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG *LPMSG;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT *LPPAINTSTRUCT;

struct WNDCLASS {
    WORD style;
    WNDPROCFN lpfnWndProc;
    SHORT cbClsExtra;
    SHORT cbWndExtra;
    HANDLE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct TEXTMETRIC {
    SHORT tmHeight;
    SHORT tmAscent;
    SHORT tmDescent;
    SHORT tmInternalLeading;
    SHORT tmExternalLeading;
    SHORT tmAveCharWidth;
    SHORT tmMaxCharWidth;
    SHORT tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    SHORT tmOverhang;
    SHORT tmDigitizedAspectX;
    SHORT tmDigitizedAspectY;
};
typedef TEXTMETRIC *LPTEXTMETRIC;

// The open-file record. The path is not limited to the old 128 bytes: it
// holds a whole path of this file system.
#define OFS_MAXPATHNAME 4096
struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
};
typedef OFSTRUCT *LPOFSTRUCT;

// What tells one version of a file from another (GetFileStamp): the file
// itself (its device and inode), its size and the time it was last written.
struct FILESTAMP {
    unsigned long long device, inode, size;
    long long writtenSeconds;
    long writtenNanoseconds;
};
typedef FILESTAMP *LPFILESTAMP;
