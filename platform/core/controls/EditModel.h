// SPDX-License-Identifier: MIT
// The text of a single-line edit field without any window: the characters,
// the caret and the anchor of the selection, the length limit and the
// first column on view. Positions count characters from 0 to the length.
#pragma once
#include <string>

namespace win {

class EditModel {
public:
    static constexpr int kDefaultLimit = 30000;

    const std::string &text() const { return text_; }
    int length() const { return static_cast<int>(text_.size()); }
    int caret() const { return caret_; }
    int selStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int selEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const { return text_.substr(selStart(), selEnd() - selStart()); }

    // Replaces the text whatever the limit; the caret goes to the start.
    void setText(const std::string &text);
    // Selects [anchor, caret) in either order, clamped to the text; a
    // negative anchor only moves the caret.
    void select(int anchor, int caret);
    // Moves the caret, extending the selection from its anchor or not.
    void moveCaret(int to, bool extend);

    // The most characters the text may hold: the limit, and without
    // sideways scrolling also what fits in the field.
    void setLimit(int limit) { limit_ = limit > 0 ? limit : kDefaultLimit; }
    int limit() const { return limit_; }
    void setFitColumns(int columns) { fitColumns_ = columns; }  // 0: no such bound
    int capacity() const;

    // Typing replaces the selection; false (nothing changes) when the
    // result would not fit. insertPart takes as much of s as fits and
    // returns how many characters it took.
    bool insert(const std::string &s);
    int insertPart(const std::string &s);
    bool deleteSelection();
    bool deleteForward();   // the selection, or the character after the caret
    bool deleteBackward();  // the selection, or the character before it

    // The view: the first column shown and how many columns fit.
    int scroll() const { return scroll_; }
    void setVisibleColumns(int columns);
    // Scrolls as little as keeps the caret on view.
    void keepCaretVisible();

private:
    std::string text_;
    int caret_ = 0, anchor_ = 0;
    int limit_ = kDefaultLimit, fitColumns_ = 0;
    int scroll_ = 0, visible_ = 1;
};

}  // namespace win
