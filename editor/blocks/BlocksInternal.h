// SPDX-License-Identifier: MIT
// What the clipboard and block commands share inside blocks/.
#pragma once
#include "win/win.h"

// The clipboard format of the document's text: CF_UTF8TEXT for a document
// of UTF-8 bytes, whose lines then go out as the UTF-8 they are and take
// other programs' characters in whole; CF_TEXT otherwise.
WORD ClipboardFormat(void);
