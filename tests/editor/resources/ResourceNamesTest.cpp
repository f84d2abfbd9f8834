// SPDX-License-Identifier: MIT
// The editor's resource scripts give each name of a type once: the layer
// reads them only as far as the first that holds a name asked for, so a
// second resource of the same name would change with where it stopped.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "core/resources/ResourceScript.h"
#include "win/win.h"

namespace {

template <typename T>
void CountNames(const std::vector<T> &resources, const char *type, int script,
                std::map<std::string, int> &firstScript) {
    for (const T &resource : resources) {
        std::string key = std::string(type) + " ";
        for (char c : resource.name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto [it, inserted] = firstScript.emplace(key, script);
        EXPECT_TRUE(inserted) << key << " in scripts " << it->second << " and " << script;
    }
}

TEST(ResourceNames, NoNameOfATypeIsGivenTwice) {
    const char *const *scripts = ApplicationResourceScripts();
    ASSERT_NE(scripts, nullptr);
    std::map<std::string, int> firstScript;
    int count = 0;
    for (; scripts[count]; ++count) {
        win::ResourceSet set;
        std::string error;
        ASSERT_TRUE(win::ParseResourceScript(scripts[count], &set, &error, ApplicationResourceHeader))
            << count << ": " << error;
        CountNames(set.menus, "menu", count, firstScript);
        CountNames(set.accelerators, "accelerators", count, firstScript);
        CountNames(set.dialogs, "dialog", count, firstScript);
        CountNames(set.icons, "icon", count, firstScript);
    }
    EXPECT_GE(count, 2);
    EXPECT_EQ(firstScript.count("menu edit"), 1u);
    EXPECT_EQ(firstScript.count("dialog aboutbox"), 1u);
}

}  // namespace
