// SPDX-License-Identifier: MIT
#include "core/controls/EditModel.h"

#include <algorithm>

namespace win {

void EditModel::setText(const std::string &text) {
    text_ = text;
    caret_ = anchor_ = 0;
    scroll_ = 0;
}

void EditModel::select(int anchor, int caret) {
    caret_ = std::clamp(caret, 0, length());
    anchor_ = anchor < 0 ? caret_ : std::clamp(anchor, 0, length());
    keepCaretVisible();
}

void EditModel::moveCaret(int to, bool extend) {
    caret_ = std::clamp(to, 0, length());
    if (!extend) anchor_ = caret_;
    keepCaretVisible();
}

int EditModel::capacity() const {
    return fitColumns_ > 0 ? std::min(limit_, fitColumns_) : limit_;
}

int EditModel::insertPart(const std::string &s) {
    // Room counts the selected characters as already gone: with capacity 10, length 9 and 3
    // selected, 4 characters fit. It is negative when setText stored more than the capacity, hence
    // the clamp below.
    int room = capacity() - (length() - (selEnd() - selStart()));
    int n = std::clamp(room, 0, static_cast<int>(s.size()));
    // When nothing fits the selection stays as it is; an empty s goes on and deletes the
    // selection.
    if (n == 0 && !s.empty()) return 0;
    int at = selStart();
    text_.replace(at, selEnd() - at, s, 0, n);
    caret_ = anchor_ = at + n;
    keepCaretVisible();
    return n;
}

bool EditModel::insert(const std::string &s) {
    int room = capacity() - (length() - (selEnd() - selStart()));
    if (static_cast<int>(s.size()) > room) return false;
    insertPart(s);
    return true;
}

bool EditModel::deleteSelection() {
    if (!hasSelection()) return false;
    int at = selStart();
    text_.erase(at, selEnd() - at);
    caret_ = anchor_ = at;
    keepCaretVisible();
    return true;
}

bool EditModel::deleteForward() {
    if (hasSelection()) return deleteSelection();
    if (caret_ >= length()) return false;
    text_.erase(caret_, 1);
    anchor_ = caret_;
    keepCaretVisible();
    return true;
}

bool EditModel::deleteBackward() {
    if (hasSelection()) return deleteSelection();
    if (caret_ == 0) return false;
    text_.erase(--caret_, 1);
    anchor_ = caret_;
    keepCaretVisible();
    return true;
}

void EditModel::setVisibleColumns(int columns) {
    visible_ = std::max(columns, 1);
    keepCaretVisible();
}

void EditModel::keepCaretVisible() {
    if (caret_ < scroll_) scroll_ = caret_;
    // The caret may stand just past the last column: with visible_ 10 and the caret at 25, scroll_
    // becomes 15.
    if (caret_ > scroll_ + visible_) scroll_ = caret_ - visible_;
    // Text that shrank is pulled back into view from the right.
    if (scroll_ > 0 && length() - scroll_ < visible_)
        scroll_ = std::max(0, std::min(caret_, length() - visible_));
    scroll_ = std::max(scroll_, 0);
}

}  // namespace win
