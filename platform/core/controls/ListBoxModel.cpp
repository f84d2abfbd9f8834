// SPDX-License-Identifier: MIT
#include "core/controls/ListBoxModel.h"

#include <algorithm>

#include "core/strings/AnsiCase.h"

namespace win {

// Bytes are compared in lower case and as unsigned values; where one entry is the start of the
// other, the shorter comes first, so "AB" precedes "abc".
int CompareEntries(const std::string &a, const std::string &b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int x = AnsiCase::Lower(static_cast<uint8_t>(a[i])),
            y = AnsiCase::Lower(static_cast<uint8_t>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int ListBoxModel::add(const std::string &text, bool sorted) {
    if (!sorted) return insert(-1, text);
    // The binary search relies on the entries already being in this order.
    auto at = std::upper_bound(
        items_.begin(), items_.end(), text,
        [](const std::string &a, const std::string &b) { return CompareEntries(a, b) < 0; });
    return insert(static_cast<int>(at - items_.begin()), text);
}

int ListBoxModel::insert(int index, const std::string &text) {
    if (index < 0) index = count();
    if (index > count()) return -1;
    items_.insert(items_.begin() + index, text);
    // With entry 2 selected, an insertion at 2 or before moves the selection to 3. No selection,
    // -1, is below every index and stays.
    if (selection_ >= index) ++selection_;
    return index;
}

bool ListBoxModel::remove(int index) {
    if (!valid(index)) return false;
    items_.erase(items_.begin() + index);
    if (selection_ == index)
        selection_ = -1;
    else if (selection_ > index)
        --selection_;
    // One entry fewer can lower maxTop: 10 entries, 4 rows and top 6 become 9 entries and top 5.
    setTop(top_);
    return true;
}

void ListBoxModel::clear() {
    items_.clear();
    selection_ = -1;
    top_ = 0;
}

bool ListBoxModel::select(int index) {
    if (index != -1 && !valid(index)) return false;
    selection_ = index;
    return true;
}

void ListBoxModel::setRows(int rows) {
    rows_ = std::max(rows, 1);
    setTop(top_);
}

void ListBoxModel::setTop(int top) {
    top_ = std::clamp(top, 0, maxTop());
}

// Scrolls just far enough: with 4 rows from the top of the list, entry 9 becomes the last row at
// top 6.
void ListBoxModel::ensureVisible(int index) {
    if (!valid(index)) return;
    if (index < top_)
        setTop(index);
    else if (index >= top_ + rows_)
        setTop(index - rows_ + 1);
}

int ListBoxModel::findPrefix(char c, int after) const {
    uint8_t want = AnsiCase::Lower(static_cast<uint8_t>(c));
    for (int step = 1; step <= count(); ++step) {
        // The last step comes back to the starting entry itself, so it is found when it is the
        // only match.
        int i = ((after < 0 ? -1 : after) + step) % count();
        if (!items_[i].empty() && AnsiCase::Lower(static_cast<uint8_t>(items_[i][0])) == want)
            return i;
    }
    return -1;
}

}  // namespace win
