// SPDX-License-Identifier: MIT
// The entries of a single-selection list box without any window: the
// strings in order, the selected index (-1: none) and the first entry on
// view. Indices count from 0.
#pragma once
#include <string>
#include <vector>

namespace win {

class ListBoxModel {
public:
    int count() const { return static_cast<int>(items_.size()); }
    const std::string &item(int index) const { return items_[index]; }
    bool valid(int index) const { return index >= 0 && index < count(); }

    // Sorted insertion follows the platform's order: case does not count;
    // an entry equal to others goes after them.
    int add(const std::string &text, bool sorted);
    // At index (-1: the end); -1 when the index is past the end.
    int insert(int index, const std::string &text);
    bool remove(int index);
    void clear();

    int selection() const { return selection_; }
    bool select(int index);  // -1 clears; false for another index out of range

    // The view: the first entry shown and how many rows fit.
    int top() const { return top_; }
    int rows() const { return rows_; }
    int maxTop() const { return count() > rows_ ? count() - rows_ : 0; }
    void setRows(int rows);
    void setTop(int top);  // clamped to 0 .. maxTop
    void ensureVisible(int index);

    // The next entry after 'after' (wrapping) whose text starts with the
    // character, case not counting; -1 when there is none.
    int findPrefix(char c, int after) const;

private:
    std::vector<std::string> items_;
    int selection_ = -1, top_ = 0, rows_ = 1;
};

// The platform's case-insensitive order of list entries (Windows-1252).
int CompareEntries(const std::string &a, const std::string &b);

}  // namespace win
