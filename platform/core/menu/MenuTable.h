// SPDX-License-Identifier: MIT
// Menus as objects named by handles: a bar is a menu whose items hold
// popups, a popup is a menu of items. Item states (grayed, disabled,
// checked) live only here.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/handles/HandleRing.h"
#include "core/resources/Resources.h"
#include "win/types.h"

namespace win {

struct MenuItem {
    std::string text;  // '&' marks the mnemonic; a tab starts the key label
    WORD id = 0;
    WORD state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR
    HMENU popup = 0;
    bool separator() const;
    bool choosable() const;  // neither grayed nor disabled, and no separator
};

struct Menu {
    std::vector<MenuItem> items;
};

// Where an item was found: its menu and its index there, and the item of
// the root menu that leads to it (the popup's position in the bar).
struct MenuItemPlace {
    HMENU menu = 0;
    int index = -1;
    HMENU popup = 0;  // the popup of the root that holds the item (0: in the root itself)
    int popupPosition = -1;
};

class MenuTable {
public:
    HMENU create();
    // A bar with its popups, from a template.
    HMENU build(const MenuTemplate &t);
    // The system menu: "&Close\tAlt+F4", SC_CLOSE.
    HMENU buildSystemMenu();
    Menu *find(HMENU h);
    // Frees the menu and the popups it holds.
    void destroy(HMENU h);
    // By command (searching the popups too) or by position.
    bool locate(HMENU root, WORD item, bool byPosition, MenuItemPlace *place);
    MenuItem *item(const MenuItemPlace &place);
    int liveMenus() const;
    void clear();

private:
    HMENU buildItems(const std::vector<MenuItemTemplate> &items);
    bool search(HMENU menu, WORD id, int depth, MenuItemPlace *place);

    std::vector<std::unique_ptr<Menu>> slots_;  // index = handle
    HandleRing handles_{1, 0xFFFF};
};

}  // namespace win
