// SPDX-License-Identifier: MIT
// The platform tests' own ApplicationResourceScripts: none by default, and
// no headers for them to include; a test may hand over scripts of its own
// (read the next time the registry starts afresh, after
// win::ClearResources).
#pragma once
#include <string>
#include <vector>

namespace testsupport {

void SetApplicationScripts(std::vector<std::string> scripts);

}  // namespace testsupport
