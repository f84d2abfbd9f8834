// SPDX-License-Identifier: MIT
#include "core/resources/ResourceRegistry.h"

#include <cctype>
#include <cstdio>

#include "core/System.h"
#include "win/win.h"

namespace win {
namespace {

// Merging and lookup both pass names through here, so "MainMenu" and "MAINMENU" are one resource.
std::string Key(const std::string &name) {
    std::string r = name;
    for (char &c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// A later resource overwrites an earlier one of the same key. Map nodes do not move, so pointers
// to other entries survive the merge.
template <typename T>
void MergeInto(std::map<std::string, T> &into, std::vector<T> &from) {
    for (T &t : from) {
        std::string key = Key(t.name);
        into.insert_or_assign(key, std::move(t));
    }
}

template <typename T>
const T *Lookup(const std::map<std::string, T> &in, const std::string &name) {
    auto it = in.find(Key(name));
    return it == in.end() ? nullptr : &it->second;
}

}  // namespace

// Reads the next of the program's scripts; false when all have been read.
bool ResourceRegistry::readNextProgramScript() {
    const char *const *scripts = ApplicationResourceScripts();
    if (!scripts || !scripts[scriptsRead_]) return false;
    // Counted as read before it is parsed, so a broken script is neither tried nor reported again.
    const int index = scriptsRead_++;
    ResourceSet set;
    std::string error;
    // A broken script is reported once; the others still load.
    if (!ParseResourceScript(scripts[index], &set, &error, ApplicationResourceHeader)) {
        // Counts on to the null that ends the array, for the message only: with three scripts, a
        // failure at index 1 reads "2 of 3".
        int count = index + 1;
        while (scripts[count]) ++count;
        std::fprintf(stderr, "tamsa-edit: resource script %d of %d: %s\n", index + 1, count,
                     error.c_str());
        // True means "one more was read", not "it parsed"; false here would keep callers from the
        // scripts that follow.
        return true;
    }
    merge(set);
    return true;
}

void ResourceRegistry::loadProgramScripts() {
    while (readNextProgramScript()) {
    }
}

// Looks, reads one more script, and looks again. The map passed must be one of this object's own,
// because merge fills those and the next look depends on it. An unknown name reads every remaining
// script before it yields nullptr.
template <typename T>
const T *ResourceRegistry::find(const std::map<std::string, T> &in, const std::string &name) {
    for (;;) {
        if (const T *found = Lookup(in, name)) return found;
        if (!readNextProgramScript()) return nullptr;
    }
}

void ResourceRegistry::merge(ResourceSet &set) {
    MergeInto(menus_, set.menus);
    MergeInto(accelerators_, set.accelerators);
    MergeInto(dialogs_, set.dialogs);
    MergeInto(icons_, set.icons);
}

bool ResourceRegistry::add(const std::string &script, std::string *error) {
    // The program's scripts must be in first: one read later by find would overwrite what is
    // registered here.
    loadProgramScripts();
    ResourceSet set;
    if (!ParseResourceScript(script, &set, error, ApplicationResourceHeader)) return false;
    merge(set);
    return true;
}

void ResourceRegistry::clear() {
    // The count must drop with the maps, or the program's resources could not be found again.
    scriptsRead_ = 0;
    menus_.clear();
    accelerators_.clear();
    dialogs_.clear();
    icons_.clear();
}

const MenuTemplate *ResourceRegistry::menu(const std::string &name) {
    return find(menus_, name);
}

const AcceleratorTemplate *ResourceRegistry::accelerators(const std::string &name) {
    return find(accelerators_, name);
}

const DialogTemplate *ResourceRegistry::dialog(const std::string &name) {
    return find(dialogs_, name);
}

const IconTemplate *ResourceRegistry::icon(const std::string &name) {
    return find(icons_, name);
}

// The interface of Resources.h.

bool RegisterResourceScript(const std::string &scriptText, std::string *error) {
    return Sys().resources.add(scriptText, error);
}

// Icons already loaded keep their handles and pictures, as the icon table holds its own copies.
void ClearResources() {
    Sys().resources.clear();
}

const MenuTemplate *FindMenuTemplate(const std::string &name) {
    return Sys().resources.menu(name);
}
const AcceleratorTemplate *FindAcceleratorTemplate(const std::string &name) {
    return Sys().resources.accelerators(name);
}
const DialogTemplate *FindDialogTemplate(const std::string &name) {
    return Sys().resources.dialog(name);
}
const IconTemplate *FindIconTemplate(const std::string &name) {
    return Sys().resources.icon(name);
}

}  // namespace win
