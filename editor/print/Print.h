// SPDX-License-Identifier: MIT
// Printing: the Print command puts the whole document on the default
// printer of the profile, one document line to a printed line, page after
// page, while a small modeless dialog ("PRINT") offers Cancel.
//
// The default printer is the profile's entry "device" of the section
// "windows": a device name, a driver name and a port, separated by any runs
// of commas and blanks (device=Office,PDF,~/print.pdf). Without an entry,
// CUPS's default destination is used.
#pragma once
#include "win/win.h"

// Prints the document; 1 when printing failed or was cancelled (the user
// has been told), 0 otherwise, also when the document has no lines (then
// nothing is shown) or no printer is set up (which a message says). The
// document and the caret's line, index and column are as before.
SHORT PrintFile(HWND window, LPCSTR name);

// Room for a device entry whose port is a whole path (the PDF driver's
// file): entries of up to kDeviceEntrySize - 2 bytes are read.
const SHORT kDeviceEntrySize = OFS_MAXPATHNAME + 257;
// The profile's device entry read into entry (size bytes); FALSE when it
// is longer than size - 2 bytes, so that the read may have cut it.
BOOL ReadDeviceEntry(char *entry, SHORT size);
// The default printer's device context for the entry read (split in
// place), or 0 when it names no usable printer. The caller deletes it with
// DeleteDC.
HDC CreatePrinterDC(char *entry);

// The profile entry split into its fields, in place: the number of fields
// found (at most 3), their starts in fields[].
SHORT SplitDeviceEntry(char *entry, char *fields[3]);

BOOL PRINTDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
BOOL ABORTPROC(HDC printer, SHORT code);
