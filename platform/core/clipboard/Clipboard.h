// The clipboard: who has it open, and the CF_TEXT block it owns.
//
// The block handed over with SetClipboardData belongs to the clipboard,
// which frees it when it is emptied or the data replaced. GetClipboardData
// lends it: the caller may lock it but not free it, and it stays valid
// until the clipboard is emptied.
//
// With a desktop clipboard (Backend::clipboard()), the text is the
// desktop's: closing the clipboard after a change hands the text (up to
// its NUL) to the desktop, and reading it (GetClipboardData,
// IsClipboardFormatAvailable) takes in the desktop's text, as a new block,
// whenever it differs from what the desktop held when this program last
// handed over or took in its text. So text this program put there reads
// back as the very block it gave. Without a desktop clipboard (headless)
// the clipboard is this process's own.
#pragma once
#include <string>

#include "core/backend/Backend.h"
#include "win/types.h"

namespace win {

class Clipboard {
public:
    bool open(HWND window);                    // false while another (existing) window has it open
    bool close();                              // false when it was not open
    bool empty();                              // frees the data; false when it was not open
    HANDLE setData(WORD format, HANDLE data);  // 0 when not open or not CF_TEXT
    HANDLE getData(WORD format);               // 0 when not open or there is no text
    bool available(WORD format);
    bool isOpen() const { return open_; }

    // Forgets everything without freeing (the memory of a test run may be
    // gone already).
    void forget();
    // Tests put a desktop clipboard of their own in place of the
    // backend's; nullptr gives the backend's back.
    void setDesktopForTests(DesktopClipboard *desktop) { testDesktop_ = desktop; }

private:
    DesktopClipboard *desktop();
    void freeData();
    void takeFromDesktop();
    void handToDesktop();
    std::string desktopText();

    bool open_ = false;
    HWND openBy_ = 0;
    HANDLE text_ = 0;
    bool changed_ = false;     // emptied or given data since it was opened
    bool lent_ = false;        // GetClipboardData lent text_ since it was opened
    std::string desktopSeen_;  // the desktop's text when it last matched text_
    DesktopClipboard *testDesktop_ = nullptr;
};

}  // namespace win
