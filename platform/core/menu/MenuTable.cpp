// SPDX-License-Identifier: MIT
#include "core/menu/MenuTable.h"

#include "win/constants.h"

namespace win {
namespace {

// The root is depth 0, so search visits nine levels at most. The limit also ends the recursion
// should a popup lead back to a menu above it.
const int kMaxDepth = 8;

}  // namespace

bool MenuItem::separator() const {
    return (state & MF_SEPARATOR) != 0;
}
bool MenuItem::choosable() const {
    return !(state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR));
}

HMENU MenuTable::create() {
    HMENU h = handles_.acquire();
    if (!h) return 0;
    // Growing moves only the owning pointers, so a Menu pointer obtained earlier stays valid.
    if (slots_.size() < handles_.end()) slots_.resize(handles_.end());  // slot 0 stays "none"
    slots_[h] = std::make_unique<Menu>();
    return h;
}

HMENU MenuTable::buildItems(const std::vector<MenuItemTemplate> &items) {
    HMENU h = create();
    if (!h) return 0;
    for (const MenuItemTemplate &t : items) {
        MenuItem item;
        item.text = t.text;
        item.id = t.id;
        if (t.separator) item.state |= MF_SEPARATOR;
        if (t.grayed) item.state |= MF_GRAYED;
        if (t.disabled) item.state |= MF_DISABLED;
        if (t.checked) item.state |= MF_CHECKED;
        if (t.isPopup) {
            item.popup = buildItems(t.popup);
            if (!item.popup) {
                // Popups built for earlier items are already in the list, so destroying this menu
                // frees them as well.
                destroy(h);
                return 0;
            }
        }
        find(h)->items.push_back(std::move(item));
    }
    return h;
}

HMENU MenuTable::build(const MenuTemplate &t) {
    return buildItems(t.items);
}

HMENU MenuTable::buildSystemMenu() {
    HMENU h = create();
    if (!h) return 0;
    MenuItem close;
    close.text = "&Close\tAlt+F4";
    close.id = SC_CLOSE;
    find(h)->items.push_back(close);
    return h;
}

Menu *MenuTable::find(HMENU h) {
    if (h == 0 || h >= slots_.size()) return nullptr;
    return slots_[h].get();
}

void MenuTable::destroy(HMENU h) {
    Menu *m = find(h);
    if (!m) return;
    // The popup handles are copied because resetting the slot frees the items. With the slot
    // emptied before the recursion, a menu reached a second time is not found and the walk ends.
    std::vector<HMENU> popups;
    for (const MenuItem &item : m->items)
        if (item.popup) popups.push_back(item.popup);
    slots_[h].reset();
    handles_.release(h);
    for (HMENU p : popups) destroy(p);
}

bool MenuTable::search(HMENU menu, WORD id, int depth, MenuItemPlace *place) {
    Menu *m = find(menu);
    if (!m || depth > kMaxDepth) return false;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem &item = m->items[i];
        // An item that holds a popup never matches by its id; only its contents are searched.
        if (!item.popup && !item.separator() && item.id == id) {
            place->menu = menu;
            place->index = static_cast<int>(i);
            return true;
        }
        if (item.popup && search(item.popup, id, depth + 1, place)) {
            // Only the outermost call knows the root's item. For a command at index 3 of the bar's
            // third popup, the inner call sets menu and index 3, and this one popupPosition 2.
            if (depth == 0) {
                place->popup = item.popup;
                place->popupPosition = static_cast<int>(i);
            }
            return true;
        }
    }
    return false;
}

bool MenuTable::locate(HMENU root, WORD item, bool byPosition, MenuItemPlace *place) {
    *place = MenuItemPlace();
    Menu *m = find(root);
    if (!m) return false;
    // Positions count in the root alone; popups are not entered.
    if (byPosition) {
        if (item >= m->items.size()) return false;
        place->menu = root;
        place->index = item;
        return true;
    }
    return search(root, item, 0, place);
}

MenuItem *MenuTable::item(const MenuItemPlace &place) {
    Menu *m = find(place.menu);
    if (!m || place.index < 0 || place.index >= static_cast<int>(m->items.size())) return nullptr;
    return &m->items[place.index];
}

int MenuTable::liveMenus() const {
    int n = 0;
    for (const auto &slot : slots_)
        if (slot) ++n;
    return n;
}

void MenuTable::clear() {
    slots_.clear();
    handles_.clear();
}

}  // namespace win
