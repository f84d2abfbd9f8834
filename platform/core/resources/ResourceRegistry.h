// The resources of the program by type and name: the scripts the program
// carries (ApplicationResourceScripts), read on first use, and those
// registered later, which replace resources of the same type and name.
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
    void loadProgramScripts();
    void merge(ResourceSet &set);

    bool loaded_ = false;
    std::map<std::string, MenuTemplate> menus_;  // lower-case names
    std::map<std::string, AcceleratorTemplate> accelerators_;
    std::map<std::string, DialogTemplate> dialogs_;
    std::map<std::string, IconTemplate> icons_;
};

}  // namespace win
