// SPDX-License-Identifier: MIT
#include "core/clipboard/Clipboard.h"

#include <cstring>
#include <new>
#include <string>

#include "core/System.h"
#include "core/text/Windows1252.h"
#include "win/win.h"

namespace win {
namespace {

bool IsTextFormat(WORD format) {
    return format == CF_TEXT || format == CF_UTF8TEXT;
}

// A block's text, up to its NUL or its end.
std::string BlockText(HANDLE block) {
    std::string text;
    if (const char *p = block ? static_cast<const char *>(GlobalLock(block)) : nullptr) {
        text.assign(p, strnlen(p, GlobalSize(block)));
        GlobalUnlock(block);
    }
    return text;
}

// A new block of the text and its NUL; 0 when memory is short.
HANDLE NewBlock(const std::string &text) {
    HANDLE block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    char *p = block ? static_cast<char *>(GlobalLock(block)) : nullptr;
    if (!p) {
        if (block) GlobalFree(block);
        return 0;
    }
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

}  // namespace

DesktopClipboard *Clipboard::desktop() {
    if (testDesktop_) return testDesktop_;
    return Sys().hasBackend() ? Sys().backend().clipboard() : nullptr;
}

void Clipboard::freeData() {
    if (text_) GlobalFree(text_);
    if (other_) GlobalFree(other_);
    text_ = other_ = 0;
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
    lackedMemory_ = false;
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
    if (!open_ || !IsTextFormat(format) || GlobalSize(data) == 0) return 0;
    if (text_ != data) {
        freeData();
    } else if (other_) {  // the text may have changed
        GlobalFree(other_);
        other_ = 0;
    }
    text_ = data;
    format_ = format;
    changed_ = true;
    return data;
}

HANDLE Clipboard::getData(WORD format) {
    pastLimit_.reset();
    lackedMemory_ = false;
    if (!open_ || !IsTextFormat(format)) return 0;
    if (!takeFromDesktop(format)) return 0;
    HANDLE data = format == format_ ? text_ : converted(format);
    lent_ = lent_ || data != 0;
    return data;
}

HANDLE Clipboard::converted(WORD format) {
    if (!text_) return 0;
    if (!other_) {
        try {
            const std::string text = BlockText(text_);
            other_ = NewBlock(format == CF_TEXT ? Utf8ToAnsi(text) : AnsiToUtf8(text));
        } catch (const std::bad_alloc &) {
        }
        lackedMemory_ = !other_;
    }
    return other_;
}

bool Clipboard::available(WORD format) {
    if (!IsTextFormat(format)) return false;
    DesktopClipboard *d = desktop();
    if (!d || keepsItsBlock()) return text_ != 0;
    return (ownsDesktop_ && text_) || d->hasText();
}

void Clipboard::release() {
    if (ownsDesktop_) {
        if (DesktopClipboard *shared = desktop()) shared->keepAfterExit();
    }
    freeData();
    forget();
}

void Clipboard::forget() {
    open_ = false;
    openBy_ = 0;
    text_ = other_ = 0;
    format_ = CF_TEXT;
    changed_ = lent_ = false;
    ownsDesktop_ = false;
    desktopSeen_ = TextDigest();
}

// Memory may run out on the way (the text is copied and converted): then
// the clipboard stays as it was, the desktop's, and the block is freed.
void Clipboard::handToDesktop() {
    DesktopClipboard *d = desktop();
    if (!d) return;
    try {
        ownsDesktop_ = d->setText(BlockText(text_), format_);
        // A desktop that refused the text keeps another program's; our block
        // stays the clipboard's text until that changes.
        std::optional<DesktopClipboard::Text> theirs =
            ownsDesktop_ ? std::nullopt : d->read(format_);
        desktopSeen_ = theirs ? theirs->digest : TextDigest();
    } catch (const std::bad_alloc &) {
        lackedMemory_ = true;
        freeData();
        ownsDesktop_ = false;
        desktopSeen_ = TextDigest();
    }
}

bool Clipboard::keepsItsBlock() const {
    // Data not yet handed over, or a block lent out in this opening, stays.
    return changed_ || (open_ && lent_);
}

// Memory may run out while the desktop's text is read and converted: then
// nothing changes, as when it cannot be read.
bool Clipboard::takeFromDesktop(WORD format) {
    DesktopClipboard *d = desktop();
    if (!d || keepsItsBlock()) return true;
    try {
        return takeText(d, format);
    } catch (const std::bad_alloc &) {
        lackedMemory_ = true;
        return false;
    }
}

bool Clipboard::takeText(DesktopClipboard *d, WORD format) {
    // A desktop that could not be read changes nothing here either.
    std::optional<DesktopClipboard::Text> read = d->read(format);
    if (!read) {
        pastLimit_ = d->pastLimit();
        return false;
    }
    // Our own text is converted here, from the block as it was given.
    if (ownsDesktop_ && read->handedOver) return true;
    // The text itself is kept once, in the block, and known again by the
    // desktop's digest of it.
    const std::string &now = read->crLf;
    if (!ownsDesktop_ && format == format_ && read->digest == desktopSeen_) return true;
    freeData();
    ownsDesktop_ = false;
    format_ = format;
    desktopSeen_ = read->digest;
    if (now.empty()) return true;
    text_ = NewBlock(now);
    // No memory: no text this time; the next look tries again.
    if (!text_) {
        desktopSeen_ = TextDigest();
        lackedMemory_ = true;
    }
    return true;
}

}  // namespace win
