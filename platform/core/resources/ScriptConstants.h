// SPDX-License-Identifier: MIT
// The platform's constant names a resource script may use in numbers and
// style expressions (WS_POPUP, BS_DEFPUSHBUTTON, VK_F3, IDOK, SC_CLOSE ...).
// A constant added to win/constants.h that scripts should know needs its
// line in ScriptConstants.cpp.
#pragma once
#include <cstdint>
#include <string>

namespace win {

// The value of a constant, or false for a name the scripts do not know.
bool LookUpScriptConstant(const std::string &name, int64_t *value);

}  // namespace win
