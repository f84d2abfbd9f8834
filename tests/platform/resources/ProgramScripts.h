// SPDX-License-Identifier: MIT
// The program's menu, accelerator table and dialog templates as a resource
// script, for the tests that check the parser can express all of them.
#pragma once

namespace testsupport {

extern const char kProgramMenuScript[];
extern const char kProgramDialogScript[];

}  // namespace testsupport
