// SPDX-License-Identifier: MIT
// Helpers of the search tests: the keys of Find, Change and Next, the
// dialog's fields filled by typing and its controls clicked, and where the
// caret stands.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/editing/EditingTestSupport.h"
#include "editor/files/FileCommandTestSupport.h"

namespace search_test {

// The steps of a script run by RunEditor, and more of them added at its end.
using Steps = std::vector<std::function<void()>>;
void Append(Steps &steps, Steps more);

void PressFind();    // F5
void PressChange();  // Shift+F5
void PressNext();    // Ctrl+F5
void PressGoto();    // F8

// Whether a check box of the dialog on the screen is checked; -1 when no
// dialog holds it.
int BoxChecked(SHORT id);
// Types into the search dialog on the screen: the find text, then (after
// a Tab, in the Change dialog) the replacement. Each replaces what its
// field showed.
void TypeSearchTexts(const std::string &find, const std::string *change = nullptr);

struct Where {
    SHORT line, column;
    bool operator==(const Where &) const = default;
};
inline std::ostream &operator<<(std::ostream &out, const Where &w) {
    return out << "line " << w.line << " column " << w.column;
}
Where CaretNow();
// The document's lines, read from the line list.
std::vector<std::string> Lines();

}  // namespace search_test
