// SPDX-License-Identifier: MIT
#include "editor/search/SearchTestSupport.h"

#include "EditorState.h"

namespace search_test {

void Append(Steps &steps, Steps more) {
    steps.insert(steps.end(), more.begin(), more.end());
}

void PressFind() {
    headless::Press(VK_F5);
}
void PressChange() {
    headless::Press(VK_F5, {VK_SHIFT});
}
void PressNext() {
    headless::Press(VK_F5, {VK_CONTROL});
}
void PressGoto() {
    headless::Press(VK_F8);
}

int BoxChecked(SHORT id) {
    HWND dialog = ActiveBox();
    if (!dialog || !GetDlgItem(dialog, id)) return -1;
    return IsDlgButtonChecked(dialog, id);
}

// A field reached by Tab or holding the focus first shows its text
// selected, so what is typed replaces it; an empty text is typed as a
// Delete of that selection.
void TypeIntoField(const std::string &text) {
    if (text.empty())
        headless::Press(VK_DELETE);
    else
        headless::Type(text);
}

void TypeSearchTexts(const std::string &find, const std::string *change) {
    TypeIntoField(find);
    if (!change) return;
    headless::Press(VK_TAB);
    TypeIntoField(*change);
}

Where CaretNow() {
    return {editor.document.currentIndex, editor.view.caretColumn};
}

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int i = 0; i < editor.document.lineCount; ++i) lines.push_back(editing_test::LineAt(i));
    return lines;
}

}  // namespace search_test
