#include "core/clipboard/Clipboard.h"

#include <cstring>
#include <string>

#include "core/System.h"
#include "win/win.h"

namespace win {

DesktopClipboard *Clipboard::desktop() {
    if (testDesktop_) return testDesktop_;
    return Sys().hasBackend() ? Sys().backend().clipboard() : nullptr;
}

void Clipboard::freeData() {
    if (text_) GlobalFree(text_);
    text_ = 0;
}

bool Clipboard::open(HWND window) {
    if (window && !Sys().windows.find(window)) return false;
    // A window destroyed while it had the clipboard open gives it up.
    bool holderGone = openBy_ && !Sys().windows.find(openBy_);
    if (open_ && openBy_ != window && !holderGone) return false;
    if (!open_) {
        changed_ = false;
        lent_ = false;
    }
    open_ = true;
    openBy_ = window;
    return true;
}

bool Clipboard::close() {
    if (!open_) return false;
    if (changed_) handToDesktop();
    open_ = false;
    openBy_ = 0;
    changed_ = lent_ = false;
    return true;
}

bool Clipboard::empty() {
    if (!open_) return false;
    freeData();
    changed_ = true;
    return true;
}

HANDLE Clipboard::setData(WORD format, HANDLE data) {
    // A block of no bytes holds no text, not even its NUL; a freed or
    // never-made handle has no size either.
    if (!open_ || format != CF_TEXT || GlobalSize(data) == 0) return 0;
    if (text_ != data) freeData();
    text_ = data;
    changed_ = true;
    return data;
}

HANDLE Clipboard::getData(WORD format) {
    if (!open_ || format != CF_TEXT) return 0;
    if (!takeFromDesktop()) return 0;
    lent_ = text_ != 0;
    return text_;
}

bool Clipboard::available(WORD format) {
    if (format != CF_TEXT) return false;
    DesktopClipboard *d = desktop();
    if (!d || keepsItsBlock()) return text_ != 0;
    return (ownsDesktop_ && text_) || d->hasText();
}

void Clipboard::release() {
    freeData();
    forget();
}

void Clipboard::forget() {
    open_ = false;
    openBy_ = 0;
    text_ = 0;
    changed_ = lent_ = false;
    ownsDesktop_ = false;
    desktopSeen_ = TextDigest();
}

void Clipboard::handToDesktop() {
    DesktopClipboard *d = desktop();
    if (!d) return;
    std::string text;
    if (const char *p = text_ ? static_cast<const char *>(GlobalLock(text_)) : nullptr) {
        DWORD size = GlobalSize(text_);
        text.assign(p, strnlen(p, size));
        GlobalUnlock(text_);
    }
    ownsDesktop_ = d->setText(text);
    // A desktop that refused the text keeps another program's; our block
    // stays the clipboard's text until that changes.
    std::optional<DesktopClipboard::Text> theirs = ownsDesktop_ ? std::nullopt : d->read();
    desktopSeen_ = theirs ? TextDigest(theirs->ansiCrLf) : TextDigest();
}

bool Clipboard::keepsItsBlock() const {
    // Data not yet handed over, or a block lent out in this opening, stays.
    return changed_ || (open_ && lent_);
}

bool Clipboard::takeFromDesktop() {
    DesktopClipboard *d = desktop();
    if (!d || keepsItsBlock()) return true;
    // A desktop that could not be read changes nothing here either.
    std::optional<DesktopClipboard::Text> read = d->read();
    if (!read) return false;
    if (ownsDesktop_ && read->handedOver) return true;
    // The text itself is kept once, in the block.
    const std::string &now = read->ansiCrLf;
    const TextDigest seen(now);
    if (!ownsDesktop_ && seen == desktopSeen_) return true;
    freeData();
    ownsDesktop_ = false;
    desktopSeen_ = seen;
    if (now.empty()) return true;
    HANDLE block = GlobalAlloc(GMEM_MOVEABLE, now.size() + 1);
    char *p = block ? static_cast<char *>(GlobalLock(block)) : nullptr;
    if (!p) {
        // No memory: no text this time; the next look tries again.
        if (block) GlobalFree(block);
        desktopSeen_ = TextDigest();
        return true;
    }
    std::memcpy(p, now.c_str(), now.size() + 1);
    GlobalUnlock(block);
    text_ = block;
    return true;
}

}  // namespace win
