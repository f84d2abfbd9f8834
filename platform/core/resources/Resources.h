// SPDX-License-Identifier: MIT
// The application's resources as the layer holds them after reading the
// resource scripts: menus, accelerator tables, dialog templates and icons,
// each found by name (case-insensitive).
//
// The scripts are text the program carries: ApplicationResourceScripts
// (win/win.h) hands them over, and they are read on the first lookup. The
// syntax is described in core/resources/ResourceScript.h. Tests register
// scripts of their own, or clear everything and start afresh.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

namespace win {

struct MenuItemTemplate {
    std::string text;  // with '&' mnemonics and an optional tab + key label
    WORD id = 0;
    bool separator = false;
    bool grayed = false;
    bool disabled = false;  // cannot be chosen, drawn as usual (INACTIVE)
    bool checked = false;
    std::vector<MenuItemTemplate> popup;  // non-empty: a popup
    bool isPopup = false;
};

struct MenuTemplate {
    std::string name;
    std::vector<MenuItemTemplate> items;  // the bar's popups
};

struct AcceleratorEntry {
    WORD key = 0;  // virtual-key code
    WORD command = 0;
    bool shift = false, control = false, alt = false;
};

struct AcceleratorTemplate {
    std::string name;
    std::vector<AcceleratorEntry> entries;
};

struct ControlTemplate {
    std::string className;  // "static", "button", "edit", "listbox", "scrollbar"
    std::string text;
    SHORT id = -1;
    SHORT x = 0, y = 0, width = 0, height = 0;  // dialog units
    DWORD style = 0;                            // WS_* | class styles
};

struct DialogTemplate {
    std::string name;
    DWORD style = 0;
    SHORT x = 0, y = 0, width = 0, height = 0;  // dialog units
    std::string caption;
    std::vector<ControlTemplate> controls;
};

struct IconTemplate {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, with transparent ones marked
    std::vector<bool> transparent;
};

// Adds the resources of a script, after the program's own; a resource of
// the same type and name as an earlier one replaces it. False (with
// "line N: ..." in error) when the script cannot be read; nothing of it is
// kept then.
bool RegisterResourceScript(const std::string &scriptText, std::string *error);
// Forgets every resource; the program's scripts are read again on the next
// lookup. A fresh window system (System::reset) starts from here too.
void ClearResources();

// Lookups by name, without regard to case. The pointers stay valid until
// the next RegisterResourceScript or ClearResources.
const MenuTemplate *FindMenuTemplate(const std::string &name);
const AcceleratorTemplate *FindAcceleratorTemplate(const std::string &name);
const DialogTemplate *FindDialogTemplate(const std::string &name);
const IconTemplate *FindIconTemplate(const std::string &name);

}  // namespace win
