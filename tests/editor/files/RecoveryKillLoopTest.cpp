// SPDX-License-Identifier: MIT
// The program killed at random moments while it types and keeps recovery
// copies (each written by a child of its own, killed with it): the copy
// left is always whole, the one written last or the one before it, and the
// file being edited is never touched. What the killed writes left behind
// goes with the next copy.
//
// The rounds and the seed are fixed for CI; TAMSA_KILL_ROUNDS and
// TAMSA_KILL_SEED run it longer, as for the file layer's kill loop.
#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "FileCommandTestSupport.h"
#include "files/Recovery.h"

namespace {

unsigned long EnvNumber(const char *name, unsigned long fallback) {
    const char *value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

class RecoveryKillLoopTest : public FileCommandTest {
protected:
    std::string StateDirectory() const { return configHome_ + "/state/tamsa-edit"; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (DIR *dir = opendir(StateDirectory().c_str())) {
            while (dirent *entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            closedir(dir);
        }
        return names;
    }
};

// The file of `lines` lines of o, the first `typed` of them begun with an x.
std::string Document(int lines, size_t typed) {
    std::string text;
    for (int i = 0; i < lines; i++)
        text += (size_t(i) < typed ? "x" : "") + std::string(200, 'o') + "\r\n";
    return text;
}

// Whether a copy is whole: its header's size is the length of the text that
// follows, and the text is the file with an x typed on each of its first lines.
bool WholeCopy(const std::string &copy, int lines) {
    size_t end = copy.find("\n\n"), size = copy.find("\nsize ");
    if (end == std::string::npos || size == std::string::npos || size + 16 != end) return false;
    std::string text = copy.substr(end + 2);
    size_t file = Document(lines, 0).size();
    if (std::stoul(copy.substr(size + 6, 10)) != text.size() || text.size() <= file) return false;
    return text == Document(lines, text.size() - file);
}

TEST_F(RecoveryKillLoopTest, AKilledProgramLeavesAWholeCopy) {
    const int lines = 4000;
    const std::string file = Document(lines, 0);
    // Writers orphaned by a kill come to this process, which collects them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    WriteFile(Tree("big.txt"), file);
    std::mt19937 random(static_cast<unsigned>(EnvNumber("TAMSA_KILL_SEED", 1)));
    const unsigned long rounds = EnvNumber("TAMSA_KILL_ROUNDS", 30);
    int none = 0, whole = 0, cut = 0;
    for (unsigned long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::fflush(nullptr);
        pid_t program = fork();
        if (program == 0) {
            setpgid(0, 0);  // its copies' writers are killed with it
            commandLine_ = "big.txt";
            RunAgain({[] {
                for (;;) {
                    headless::Type("x");
                    headless::Press(VK_DOWN);
                    headless::Press(VK_HOME);
                    headless::PumpUntilIdle();
                    headless::AdvanceClock(kRecoveryQuietMs + 100);
                    headless::PumpUntilIdle();
                    FinishRecoveryWrite();
                }
            }});
            _exit(1);
        }
        ASSERT_GT(program, 0);
        setpgid(program, program);
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
        kill(-program, SIGKILL);
        while (waitpid(-program, nullptr, 0) > 0) {
        }

        EXPECT_EQ(ReadFile(Tree("big.txt")), file) << "the file being edited was touched";
        int copies = 0, staging = 0;
        for (const std::string &name : Names()) {
            if (name[0] == '.') {  // a cut-off write's staging file
                ++staging;
                continue;
            }
            std::string copy = ReadFile(StateDirectory() + "/" + name);
            // A program killed before its first copy was in place may leave
            // it empty: no copy, which is never offered.
            if (!copy.empty()) {
                EXPECT_TRUE(WholeCopy(copy, lines)) << name << ": " << copy.substr(0, 400);
                ++copies;
            }
            unlink((StateDirectory() + "/" + name).c_str());
        }
        EXPECT_LE(copies, 1);
        ++(copies ? whole : none);
        cut += staging > 0;
    }
    char directory[4096];
    ASSERT_GT(GetStateDirectory(directory, sizeof directory), 0);
    EXPECT_TRUE(Names().empty()) << "the staging files of killed writes are swept";
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    std::printf("%lu kills (%d cut a write off): %d left a whole copy, %d none yet\n", rounds, cut,
                whole, none);
}

}  // namespace
