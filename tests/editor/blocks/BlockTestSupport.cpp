// SPDX-License-Identifier: MIT
#include "editor/blocks/BlockTestSupport.h"

#include <cstring>

namespace block_test {

// The bracketed results stand for a clipboard that cannot be opened and one without text, so a
// failed comparison shows which it was.
std::string ClipboardBytes() {
    if (!OpenClipboard(editor.frame.mainWindow)) return "<clipboard held open>";
    std::string bytes = "<no text>";
    HGLOBAL data = GetClipboardData(CF_TEXT);
    // The handle remains the clipboard's: it is unlocked after the copy but not freed.
    if (const char *p = data ? static_cast<const char *>(GlobalLock(data)) : nullptr) {
        bytes.assign(p, GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

// A failed ASSERT here returns from this helper only; the calling step goes on.
void PutClipboardBytes(const std::string &bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    ASSERT_NE(block, 0);
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(editor.frame.mainWindow));
    // Emptying drops what was there before and makes the main window the owner, which must come
    // before the new data is set.
    EmptyClipboard();
    // From here the block belongs to the clipboard, so it is not freed here.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

std::vector<std::string> Numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

// {"a", ""} gives "a\r\n\r\n" and a NUL that counts in the string's size, so it compares equal to
// ClipboardBytes.
std::string CfText(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines) text += line + "\r\n";
    return text + '\0';
}

// Delete alone cuts, and with Shift it deselects; Insert copies with Ctrl and pastes with Shift.
void Press(Key key) {
    switch (key) {
        case kShiftUp:
            headless::Press(VK_UP, {VK_SHIFT});
            break;
        case kShiftDown:
            headless::Press(VK_DOWN, {VK_SHIFT});
            break;
        case kUp:
            headless::Press(VK_UP);
            break;
        case kDown:
            headless::Press(VK_DOWN);
            break;
        case kCut:
            headless::Press(VK_DELETE);
            break;
        case kCopy:
            headless::Press(VK_INSERT, {VK_CONTROL});
            break;
        case kPaste:
            headless::Press(VK_INSERT, {VK_SHIFT});
            break;
        case kMove:
            headless::Press(VK_F10);
            break;
        case kDuplicate:
            headless::Press(VK_F9);
            break;
        case kDeselect:
            headless::Press(VK_DELETE, {VK_SHIFT});
            break;
    }
}

void Press(const std::vector<Key> &keys) {
    for (Key key : keys) Press(key);
}

}  // namespace block_test
