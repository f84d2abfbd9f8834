// SPDX-License-Identifier: MIT
// The clipboard: who has it open, and the text block it owns.
//
// The clipboard holds one text, in the format it was given in (CF_TEXT or
// CF_UTF8TEXT). The block handed over with SetClipboardData belongs to the
// clipboard, which frees it when it is emptied or the data replaced.
// GetClipboardData lends it: the caller may lock it but not free it, and it
// stays valid until the clipboard is emptied. Asked for the other format,
// it lends a block of the text converted, made once and freed with the
// text.
//
// With a desktop clipboard (Backend::clipboard()), the text is the
// desktop's: closing the clipboard after a change hands the text (up to
// its NUL) to the desktop, in its format. While the desktop still holds that
// text, this program owns the clipboard and reading it gives the very block
// it gave, byte for byte, whatever the desktop's conversion would make of
// it. Once another program has put text there, GetClipboardData takes in
// the desktop's text, converted to the format asked for, as a new block,
// each time it or the format asked for changes;
// IsClipboardFormatAvailable answers without reading it, for the program
// holding it may be slow to hand it over. A desktop that cannot be read
// (that program did not hand its text over in time, or the text is larger
// than any paste can take: TextLimit.h) gives no data and changes nothing:
// neither the block nor the desktop's clipboard; for a text past the
// limit, the clipboard tells how many lines it holds. Another program's text is
// held once, in the block; the clipboard knows it again by its digest.
// Without a desktop clipboard (headless) the clipboard is this process's
// own.
#pragma once
#include "core/backend/Backend.h"
#include "core/clipboard/TextDigest.h"
#include "core/clipboard/TextLimit.h"
#include "win/constants.h"
#include "win/types.h"

namespace win {

class Clipboard {
public:
    bool open(HWND window);                    // false while another (existing) window has it open
    bool close();                              // false when it was not open
    bool empty();                              // frees the data; false when it was not open
    HANDLE setData(WORD format, HANDLE data);  // 0 when not open or not a text format
    HANDLE getData(WORD format);               // 0 when not open, no text or unreadable
    bool available(WORD format);
    bool isOpen() const { return open_; }
    // After a getData that gave 0: what was known of a desktop text past
    // TextLimit; nullopt when it gave data or failed for another reason.
    const std::optional<TextPastLimit> &pastLimit() const { return pastLimit_; }
    // The last getData or close failed for want of memory (the desktop's
    // text, its conversion, or the block for it could not be had).
    bool lackedMemory() const { return lackedMemory_; }

    // Frees the data and closes: the program has ended. The desktop keeps
    // the text it was handed (its clipboard manager is asked to, while
    // this program still holds the desktop's clipboard).
    void release();
    // Forgets everything without freeing (the memory of a test run may be
    // gone already).
    void forget();
    // Tests put a desktop clipboard of their own in place of the
    // backend's; nullptr gives the backend's back.
    void setDesktopForTests(DesktopClipboard *desktop) { testDesktop_ = desktop; }

private:
    DesktopClipboard *desktop();
    void freeData();
    bool keepsItsBlock() const;
    bool takeFromDesktop(WORD format);  // false: the desktop's text could not be read
    bool takeText(DesktopClipboard *d, WORD format);  // may throw std::bad_alloc
    void handToDesktop();
    HANDLE converted(WORD format);  // text_ in the other format; 0 when memory is short

    bool open_ = false;
    HWND openBy_ = 0;
    HANDLE text_ = 0;
    WORD format_ = CF_TEXT;  // text_'s
    HANDLE other_ = 0;       // text_ in the other format, once asked for
    bool changed_ = false;     // emptied or given data since it was opened
    bool lent_ = false;        // GetClipboardData lent text_ since it was opened
    bool ownsDesktop_ = false;  // text_ is what this program last handed the desktop
    TextDigest desktopSeen_;    // another program's text as the desktop holds it (text_ in format_)
    std::optional<TextPastLimit> pastLimit_;  // of the last getData
    bool lackedMemory_ = false;               // in the last getData or close
    DesktopClipboard *testDesktop_ = nullptr;
};

}  // namespace win
