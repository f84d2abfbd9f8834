// SPDX-License-Identifier: MIT
// The system colours (GetSysColor), as COLORREF values.
#pragma once
#include "win/types.h"

namespace win {
COLORREF SystemColor(int index);  // 0 for an unknown index
}
