// SPDX-License-Identifier: MIT
// File names between the ANSI character set and the host's bytes: the ANSI
// form of any host name, and ANSI names reaching the real file, also for
// names Windows-1252 cannot spell and for the case of a typed extension.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/files/HostNames.h"
#include "platform/files/FileTestSupport.h"

namespace {

using filetest::TempTree;
using win::AnsiNameToHost;
using win::HostNameToAnsi;
using win::LastComponent;

TEST(HostNamesTest, TheAnsiFormOfHostNames) {
    struct Case {
        std::string host, ansi;
    } cases[] = {
        {"notes.txt", "notes.txt"},
        {"na\xC3\xAFve.txt", "na\xEFve.txt"},               // ï
        {"\xE2\x82\xAC.txt", "\x80.txt"},                   // € is in the set, at 0x80
        {"\xE6\x97\xA5.txt", "\x81.txt"},                   // a character the set lacks
        {"\xF0\x9F\x98\x80", "\x81"},                       // four bytes, one character
        {"\xE9t\xE9.txt", "\xE9t\xE9.txt"},                 // Latin-1 bytes stay themselves
        {"\xC3", "\xC3"},                                   // a sequence cut short
        {"\xC0\xAF", "\xC0\xAF"},                           // an overlong slash is no character
        {"\xC2\x81", "\x81"},                               // a C1 control in UTF-8
        {"dir/na\xC3\xAFve", "dir/na\xEFve"},
    };
    for (const Case &c : cases) EXPECT_EQ(HostNameToAnsi(c.host), c.ansi) << c.host;
}

TEST(HostNamesTest, AnsiNamesReachTheFilesTheyWereListedAs) {
    TempTree tree;
    ASSERT_EQ(chdir(tree.root().c_str()), 0);  // the tree gives the old one back
    const std::string names[] = {"na\xC3\xAFve.txt", "\xE6\x97\xA5\xE6\x9C\xAC.txt",
                                 "\xE9t\xE9.txt", "plain.txt"};
    tree.makeDirectory("d\xC3\xA9j\xC3\xA0");  // déjà
    for (const std::string &name : names) {
        tree.write(name, "x");
        tree.write("d\xC3\xA9j\xC3\xA0/" + name, "y");
    }
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AnsiNameToHost(HostNameToAnsi(name)), name);
        EXPECT_EQ(AnsiNameToHost("d\xE9j\xE0/" + HostNameToAnsi(name)),
                  "d\xC3\xA9j\xC3\xA0/" + name);
        const std::string absolute = tree.root() + "/d\xE9j\xE0/" + HostNameToAnsi(name);
        EXPECT_EQ(AnsiNameToHost(absolute), tree.root() + "/d\xC3\xA9j\xC3\xA0/" + name);
    }
    // A name no file has yet is made in UTF-8.
    EXPECT_EQ(AnsiNameToHost("caf\xE9.txt"), "caf\xC3\xA9.txt");
    EXPECT_EQ(AnsiNameToHost("new/"), "new/");
}

TEST(HostNamesTest, TheLastComponentMayDifferInTheCaseOfItsLetters) {
    TempTree tree;
    ASSERT_EQ(chdir(tree.root().c_str()), 0);
    tree.write("NOTES.TXT", "a");
    tree.write("both.txt", "b");
    tree.write("BOTH.TXT", "c");
    tree.makeDirectory("Sub");
    tree.write("Sub/readme.txt", "d");
    struct Case {
        const char *typed, *exact, *anyCase;
    } cases[] = {
        {"notes.txt", "notes.txt", "NOTES.TXT"},
        {"Notes.Txt", "Notes.Txt", "NOTES.TXT"},
        {"NOTES.TXT", "NOTES.TXT", "NOTES.TXT"},  // as typed comes first
        {"both.TXT", "both.TXT", "both.TXT"},     // two files fit: neither is taken
        {"Both.txt", "Both.txt", "Both.txt"},
        {"Sub/README.TXT", "Sub/README.TXT", "Sub/readme.txt"},
        {"sub/readme.txt", "sub/readme.txt", "sub/readme.txt"},  // only the last part
        {"new.TXT", "new.TXT", "new.TXT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(AnsiNameToHost(c.typed), c.exact);
        EXPECT_EQ(AnsiNameToHost(c.typed, LastComponent::AnyCase), c.anyCase);
    }
}

}  // namespace
