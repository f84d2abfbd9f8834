// SPDX-License-Identifier: MIT
#include "SettingsTestSupport.h"

#include "core/System.h"
#include "core/menu/MenuBar.h"
#include "core/menu/MenuTracker.h"

// Builds the scripts of the settings tests and reads back what the dialogs show. Join and
// ChooseInstallItem just return steps; keys and clicks happen when a script is run.
Steps Join(std::initializer_list<Steps> parts) {
    Steps all;
    for (const Steps &part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Steps ChooseInstallItem(InstallItem item, By by) {
    const char mnemonic = item == EDIT_SETTINGS ? 'E' : 'C';
    if (by == By::Keys)
        return {[mnemonic] {
            headless::Press('I', {VK_MENU});
            headless::Press(mnemonic);
        }};
    // Two steps, because the item can be found on the screen only after the click on the title has
    // opened the menu.
    return {[] {
                std::vector<win::PixelRect> titles =
                    win::MenuTitlesOnScreen(win::Sys().windows.get(editor.frame.mainWindow));
                ASSERT_EQ(titles.size(), 5u);
                editing_test::ClickAt(titles[4]);  // "&Install"
            },
            [item] {
                win::PixelRect target = win::MenuPopupItemOnScreen(item);
                ASSERT_FALSE(target.empty()) << "the Install menu did not open";
                editing_test::ClickAt(target);
            }};
}

std::string CheckedTexts(SHORT first, SHORT last) {
    HWND dialog = ActiveBox();
    if (!dialog) return "<no dialog>";
    std::string texts;
    for (SHORT id = first; id <= last; ++id) {
        if (!IsDlgButtonChecked(dialog, id)) continue;
        if (!texts.empty()) texts += ' ';
        texts += ItemText(dialog, id);
    }
    return texts;
}

std::string AnswerBox() {
    // Read before Enter, which closes the box and takes its text away.
    BoxSeen box = SeeBox();
    if (!box.shown) return "<no message box>";
    headless::Press(VK_RETURN);
    return box.caption + " | " + box.text;
}

COLORREF ScreenColor(int x, int y) {
    uint32_t pixel = headless::Pixel(x, y);
    // The pixel has red in its high byte: 0x200000 becomes RGB(32, 0, 0), which is 0x000020.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
