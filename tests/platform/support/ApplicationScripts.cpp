// SPDX-License-Identifier: MIT
#include "platform/support/ApplicationScripts.h"

#include "win/win.h"

namespace testsupport {
namespace {

// Keeps a test's scripts as strings and, beside them, a null-ended list of pointers into those
// strings, which ApplicationResourceScripts hands out.
std::vector<std::string> &Texts() {
    static std::vector<std::string> texts;
    return texts;
}

std::vector<const char *> &List() {
    static std::vector<const char *> list{nullptr};
    return list;
}

}  // namespace

void SetApplicationScripts(std::vector<std::string> scripts) {
    Texts() = std::move(scripts);
    List().clear();
    // The pointers are taken only after the move, since they point into the stored strings.
    for (const std::string &s : Texts()) List().push_back(s.c_str());
    List().push_back(nullptr);
}

}  // namespace testsupport

const char *const *ApplicationResourceScripts(void) {
    return testsupport::List().data();
}

// The parser's tests hand it headers of their own.
const char *ApplicationResourceHeader(const char *) {
    return nullptr;
}
