// SPDX-License-Identifier: MIT
// The accelerator tables the program has loaded, named by handles. A
// table is loaded once: a second LoadAccelerators of the name returns the
// same handle.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/resources/Resources.h"

namespace win {

class AcceleratorTables {
public:
    HANDLE load(const AcceleratorTemplate &t);
    const AcceleratorTemplate *find(HANDLE h) const;
    void clear();

private:
    std::vector<AcceleratorTemplate> tables_;  // handle = index + 1
    std::map<std::string, HANDLE> byName_;     // lower-case names
};

}  // namespace win
