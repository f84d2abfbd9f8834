// SPDX-License-Identifier: MIT
// The command table against the program's resource scripts: every menu
// item and accelerator sends a command of kCommands, every command is
// reached by one of them, and the table's names are those the scripts use.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/resources/ResourceScript.h"
#include "frame/Commands.h"

namespace {

// Something that sends a command, as a failure names it.
struct Sender {
    WORD command;
    std::string what;
    bool isKey;
};

void AddMenuItems(const std::vector<win::MenuItemTemplate> &items, const std::string &menu,
                  std::vector<Sender> *senders) {
    for (const win::MenuItemTemplate &item : items) {
        if (item.isPopup)
            AddMenuItems(item.popup, menu + " > \"" + item.text + "\"", senders);
        else if (!item.separator)
            senders->push_back(
                {item.id, "the menu item " + menu + " > \"" + item.text + "\"", false});
    }
}

std::string KeyName(const win::AcceleratorEntry &e) {
    std::string name =
        std::string(e.control ? "Ctrl+" : "") + (e.alt ? "Alt+" : "") + (e.shift ? "Shift+" : "");
    bool letterOrDigit = (e.key >= 'A' && e.key <= 'Z') || (e.key >= '0' && e.key <= '9');
    return name + (letterOrDigit ? std::string(1, static_cast<char>(e.key))
                                 : "the virtual key " + std::to_string(e.key));
}

// The menu items and the accelerators of every script the program carries.
std::vector<Sender> ProgramSenders() {
    std::vector<Sender> senders;
    const char *const *scripts = ApplicationResourceScripts();
    for (int i = 0; scripts[i]; ++i) {
        win::ResourceSet set;
        std::string error;
        EXPECT_TRUE(win::ParseResourceScript(scripts[i], &set, &error, ApplicationResourceHeader))
            << "script " << i + 1 << ": " << error;
        for (const win::MenuTemplate &menu : set.menus)
            AddMenuItems(menu.items, "'" + menu.name + "'", &senders);
        for (const win::AcceleratorTemplate &table : set.accelerators)
            for (const win::AcceleratorEntry &e : table.entries)
                senders.push_back(
                    {e.command, "the key " + KeyName(e) + " of '" + table.name + "'", true});
    }
    return senders;
}

TEST(CommandTable, EveryMenuItemAndKeySendsACommandOfTheTable) {
    std::vector<Sender> senders = ProgramSenders();
    size_t keys = 0;
    for (const Sender &s : senders) keys += s.isKey;
    EXPECT_GT(keys, 0u) << "no accelerator found";
    EXPECT_GT(senders.size(), keys) << "no menu item found";
    for (const Sender &s : senders)
        EXPECT_NE(CommandOf(s.command), nullptr)
            << s.what << " sends " << s.command << ", which no row of kCommands has";
}

// Every command has a menu item or a key; none needs another way in
// (Select All, which has no item, is Ctrl+A's).
TEST(CommandTable, EveryCommandIsReachedByAMenuItemOrAKey) {
    std::vector<Sender> senders = ProgramSenders();
    for (SHORT i = 0; i < kCommandCount; ++i) {
        const CommandEntry &c = kCommands[i];
        bool reached = false;
        for (const Sender &s : senders) reached = reached || s.command == c.id;
        EXPECT_TRUE(reached) << c.name << " (" << c.id << ") has neither a menu item nor a key";
    }
}

// One row a number and a name, each with a handler; the names are the
// ones the scripts know from CommandIds.h, with the row's number.
TEST(CommandTable, EachCommandOnceUnderTheNameTheScriptsUse) {
    std::set<WORD> ids;
    std::set<std::string> names;
    std::string script = "#include \"CommandIds.h\"\nT ACCELERATORS BEGIN\n";
    for (SHORT i = 0; i < kCommandCount; ++i) {
        const CommandEntry &c = kCommands[i];
        EXPECT_TRUE(ids.insert(c.id).second) << c.name << ": " << c.id << " is in two rows";
        EXPECT_TRUE(names.insert(c.name).second) << c.name << " is in two rows";
        EXPECT_NE(c.run, nullptr) << c.name;
        EXPECT_EQ(CommandOf(c.id), &c);
        script += std::string("VK_F1, ") + c.name + "\n";
    }
    script += "END\n";
    win::ResourceSet set;
    std::string error;
    ASSERT_TRUE(win::ParseResourceScript(script, &set, &error, ApplicationResourceHeader)) << error;
    const std::vector<win::AcceleratorEntry> &entries = set.accelerators.at(0).entries;
    ASSERT_EQ(entries.size(), static_cast<size_t>(kCommandCount));
    for (SHORT i = 0; i < kCommandCount; ++i)
        EXPECT_EQ(entries[i].command, kCommands[i].id) << kCommands[i].name;
}

}  // namespace
