// SPDX-License-Identifier: MIT
// Saves, and the settings' writes of the profile, killed at random moments,
// as a crash or a kill -9 would cut them:
// afterwards a plain file is always its old or its new content, whole, and
// a file with several hard links is too, or else the copy of its old
// content beside it is whole. A later save removes what the killed saves
// left behind (their staging files), except those copies.
//
// The rounds and the seed are fixed for CI; TAMSA_KILL_ROUNDS and
// TAMSA_KILL_SEED run it longer (see the README).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/profile/ProfileStorage.h"
#include "platform/files/FileTestSupport.h"
#include "win/constants.h"
#include "win/kernel.h"
#include "win/testing/files.h"

namespace {

using filetest::ReadWhole;
using filetest::TempTree;

// Saves as the editor does: the file created afresh (OF_CREATE), written
// in chunks, closed. True when it was saved.
bool Save(const std::string &name, const std::string &text) {
    OFSTRUCT record{};
    int file = OpenFile(name.c_str(), &record, OF_CREATE | OF_WRITE);
    if (file < 0) return false;
    bool wrote = true;
    for (size_t at = 0; at < text.size() && wrote; at += 60000) {
        WORD n = static_cast<WORD>(std::min<size_t>(60000, text.size() - at));
        wrote = _lwrite(file, text.data() + at, n) == n;
    }
    return _lclose(file) == 0 && wrote;
}

std::string Content(char fill, size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += std::string(70, fill) + "\r\n";
    return text;
}

unsigned long EnvNumber(const char *name, unsigned long fallback) {
    const char *value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

// What one round found after the kill.
enum Outcome { OLD, NEW, COPY };

struct Tally {
    int rounds = 0, old = 0, fresh = 0, copy = 0;
};

class KillLoopTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        FilesTestReset();
        ASSERT_EQ(::chdir(tree.root().c_str()), 0);
    }
    TempTree tree;
};

// The copies of the old content a cut-off in-place save left, by name.
std::vector<std::string> OldCopies(const TempTree &tree) {
    std::vector<std::string> copies;
    for (const std::string &name : tree.names())
        if (name.rfind("f.txt.tamsa-old-", 0) == 0) copies.push_back(name);
    return copies;
}

TEST_P(KillLoopTest, AKilledSaveLeavesTheOldOrTheNewContentWhole) {
    const bool hardLinked = GetParam();
    const std::string a = Content('a', 400 * 1024), b = Content('b', 300 * 1024);
    tree.write("f.txt", a);
    if (hardLinked) {
        ASSERT_EQ(::link("f.txt", "g.txt"), 0);
    }
    // A save's length sets the span the kills fall in.
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Save("f.txt", b));
    ASSERT_TRUE(Save("f.txt", a));
    long span = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - start)
                    .count() /
                2;

    std::mt19937 random(static_cast<unsigned>(EnvNumber("TAMSA_KILL_SEED", 1)));
    const unsigned long rounds = EnvNumber("TAMSA_KILL_ROUNDS", 40);
    std::string old = a;
    Tally tally;
    for (unsigned long round = 0; round < rounds; ++round) {
        const std::string &next = old == a ? b : a;
        std::fflush(nullptr);
        pid_t saver = ::fork();
        if (saver == 0) _exit(Save("f.txt", next) ? 0 : 1);
        ASSERT_GT(saver, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (span + span / 5 + 1)));
        ::kill(saver, SIGKILL);
        ASSERT_EQ(::waitpid(saver, nullptr, 0), saver);

        std::string now = ReadWhole("f.txt");
        std::vector<std::string> copies = OldCopies(tree);
        SCOPED_TRACE("round " + std::to_string(round));
        if (now == old || now == next) {
            ++(now == old ? tally.old : tally.fresh);
        } else {
            ASSERT_TRUE(hardLinked) << "a plain file is never part old, part new";
            ASSERT_EQ(copies.size(), 1u) << "the file is not whole and no copy is beside it";
            ASSERT_EQ(ReadWhole(copies[0]), old) << "the copy of the old content is not whole";
            ++tally.copy;
            now = old;
            tree.write("f.txt", old);  // what a user would do with the copy
        }
        for (const std::string &copy : copies) ::unlink(copy.c_str());
        if (hardLinked) {
            EXPECT_EQ(ReadWhole("g.txt"), now) << "the links part";
        }
        old = now;
        ++tally.rounds;
    }
    // The staging files of the killed saves go with the next save.
    ASSERT_TRUE(Save("f.txt", old));
    EXPECT_EQ(tree.names(), hardLinked ? (std::vector<std::string>{"f.txt", "g.txt"})
                                       : std::vector<std::string>{"f.txt"});
    std::printf("%s: %d kills: %d left the old content, %d the new, %d a whole copy\n",
                hardLinked ? "hard link" : "plain file", tally.rounds, tally.old, tally.fresh,
                tally.copy);
}

INSTANTIATE_TEST_SUITE_P(PlainAndHardLinked, KillLoopTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "HardLinked" : "Plain";
                         });

// The settings dialogs' writes of the profile, killed at random moments:
// the profile is always one whole set of their keys, and what the killed
// writes left beside it (their staging files) goes at the next start.
TEST(SettingsKillLoopTest, AKilledSettingsWriteLeavesAWholeProfileAndNothingAfterTheNextStart) {
    TempTree tree;
    const char *saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedHome = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", tree.root().c_str(), 1);
    const LPCSTR keys[] = {"defmode", "defexpansion", "defindent"};
    const LPCSTR first[] = {"insert", "spaces", "off"}, second[] = {"overwrite", "tabs", "auto"};
    const std::string padding(20000, '-');  // makes a write worth cutting
    ASSERT_TRUE(WriteProfileString("Padding", "k", padding.c_str()));
    auto profileWith = [&](const LPCSTR *values) {
        ::unlink(tree.path("tamsa-edit/win.ini").c_str());
        EXPECT_TRUE(WriteProfileString("Padding", "k", padding.c_str()));
        EXPECT_TRUE(WriteProfileKeys("TamsaEdit", keys, values, 3));
        return ReadWhole(tree.path("tamsa-edit/win.ini"));
    };
    const std::string a = profileWith(second), b = profileWith(first);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; i++) WriteProfileKeys("TamsaEdit", keys, i % 2 ? first : second, 3);
    long span = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - start)
                    .count() /
                5;  // two writes

    std::mt19937 random(static_cast<unsigned>(EnvNumber("TAMSA_KILL_SEED", 1)));
    const unsigned long rounds = EnvNumber("TAMSA_KILL_ROUNDS", 40);
    int leftBehind = 0;
    for (unsigned long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::fflush(nullptr);
        pid_t writer = ::fork();
        if (writer == 0)
            for (int i = 0;; i++) WriteProfileKeys("TamsaEdit", keys, i % 2 ? first : second, 3);
        ASSERT_GT(writer, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (span + 1)));
        ::kill(writer, SIGKILL);
        ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);
        std::string now = ReadWhole(tree.path("tamsa-edit/win.ini"));
        ASSERT_TRUE(now == a || now == b) << "a profile cut part way";
        for (const std::string &name : tree.names("tamsa-edit"))
            if (name.rfind(".win.ini.tamsa-save-" + std::to_string(writer) + "-", 0) == 0)
                ++leftBehind;
    }
    win::ProfileStorage::RemoveLeftovers();  // what every start does first
    EXPECT_EQ(tree.names("tamsa-edit"), std::vector<std::string>{"win.ini"});
    std::printf("settings: %lu kills left %d staging files, none after the next start\n", rounds,
                leftBehind);
    if (saved)
        setenv("XDG_CONFIG_HOME", savedHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
