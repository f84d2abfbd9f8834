// SPDX-License-Identifier: MIT
// Helpers of the settings dialogs' tests: the Install menu's items chosen
// by keys or by mouse, the controls of the dialog on the screen, and steps
// joined into one script.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editor/editing/EditingTestSupport.h"
#include "editor/files/FileCommandTestSupport.h"

using Steps = std::vector<std::function<void()>>;
Steps Join(std::initializer_list<Steps> parts);

enum class By { Keys, Mouse };
enum InstallItem { EDIT_SETTINGS = 0, COLORS = 1 };
// Opens the item's dialog: Alt+I and the item's mnemonic, or a click on the
// menu's title and then one on the item.
Steps ChooseInstallItem(InstallItem item, By by);
// The texts of the checked buttons among the ids first to last, in order,
// separated by spaces.
std::string CheckedTexts(SHORT first, SHORT last);
// The message box on the screen, answered with Enter: "caption | text".
std::string AnswerBox();
// A screen pixel as the COLORREF the editor uses (0x00BBGGRR).
COLORREF ScreenColor(int x, int y);
