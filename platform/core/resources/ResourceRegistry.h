// SPDX-License-Identifier: MIT
// The resources of the program by type and name: the scripts the program
// carries (ApplicationResourceScripts), and those registered later, which
// replace resources of the same type and name. The program's scripts are
// read in order as far as the first that holds a resource asked for: the
// first frame needs the menu, the accelerators and the icon, not the
// dialogs of the scripts after them. (A name is not given twice among the
// program's scripts, so where the reading stops changes no answer.)
#pragma once
#include <map>
#include <string>

#include "core/resources/ResourceScript.h"

namespace win {

class ResourceRegistry {
public:
    // Adds a script's resources, after the program's own. Nothing of a
    // script that fails is kept.
    bool add(const std::string &script, std::string *error);
    // Forgets everything; the program's scripts are read again when next
    // needed.
    void clear();

    // Pointers stay valid until the next add or clear.
    const MenuTemplate *menu(const std::string &name);
    const AcceleratorTemplate *accelerators(const std::string &name);
    const DialogTemplate *dialog(const std::string &name);
    const IconTemplate *icon(const std::string &name);

private:
    bool readNextProgramScript();
    void loadProgramScripts();  // the rest of them
    template <typename T>
    const T *find(const std::map<std::string, T> &in, const std::string &name);
    void merge(ResourceSet &set);

    int scriptsRead_ = 0;  // of the program's scripts
    std::map<std::string, MenuTemplate> menus_;  // lower-case names
    std::map<std::string, AcceleratorTemplate> accelerators_;
    std::map<std::string, DialogTemplate> dialogs_;
    std::map<std::string, IconTemplate> icons_;
};

}  // namespace win
