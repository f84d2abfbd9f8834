// SPDX-License-Identifier: MIT
// The host services of win/host.h: the state directory, a directory's
// files, whether a process runs this program, the clock as
// text, and child tasks.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/files/FileTestSupport.h"
#include "win/win.h"

namespace {

using filetest::TempTree;

// Sets an environment variable (or unsets it, for nullptr) for one scope.
class ScopedEnv {
public:
    // Just the name's pointer is kept, so the name must outlive the object; the string literals
    // used here do. The old value is copied because setenv may invalidate what getenv returned.
    ScopedEnv(const char *name, const char *value) : name_(name) {
        const char *old = std::getenv(name);
        had_ = old != nullptr;
        if (old) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Objects in one scope are destroyed in reverse order, so nested settings of the same variable
    // unwind to the first value.
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char *name_;
    std::string old_;
    bool had_ = false;
};

TEST(HostServicesTest, TheStateDirectoryIsMadeForItsOwnerAlone) {
    TempTree tree;
    // A relative, an unset and an empty XDG_STATE_HOME all fall back to the path under HOME.
    struct Case {
        const char *state;  // XDG_STATE_HOME
        std::string expected;
    } cases[] = {
        {"x/y", tree.path("home/.local/state/tamsa-edit")},  // not absolute: ignored
        {nullptr, tree.path("home/.local/state/tamsa-edit")},
        {"", tree.path("home/.local/state/tamsa-edit")},
    };
    // This directory does not exist yet, so the first call has to make every level down to
    // tamsa-edit. The later rows find it in place and must give the same answer.
    ScopedEnv home("HOME", tree.path("home").c_str());
    for (const Case &c : cases) {
        ScopedEnv state("XDG_STATE_HOME", c.state);
        char path[4096];
        ASSERT_EQ(GetStateDirectory(path, sizeof path), int(c.expected.size()));
        EXPECT_EQ(path, c.expected);
        // The mask 07777 takes in the set-id and sticky bits too, so the mode must be exactly
        // 0700.
        EXPECT_EQ(filetest::StatOf(path).st_mode & 07777, 0700u);
    }
    // The trailing slash must not be doubled in the result.
    std::string state = tree.path("state/");
    ScopedEnv given("XDG_STATE_HOME", state.c_str());
    char path[4096];
    EXPECT_GT(GetStateDirectory(path, sizeof path), 0);
    EXPECT_EQ(std::string(path), tree.path("state/tamsa-edit"));
    // Ten bytes cannot hold even the tree's own path. The result is then 0 and the buffer an empty
    // string, not a cut path.
    EXPECT_EQ(GetStateDirectory(path, 10), 0) << "a path that does not fit";
    EXPECT_EQ(path[0], '\0');
    tree.write("file", "");
    ScopedEnv blocked("XDG_STATE_HOME", tree.path("file").c_str());
    EXPECT_EQ(GetStateDirectory(path, sizeof path), 0) << "a file stands in the way";
    // The high word of the last file error carries the host's errno.
    EXPECT_EQ(HIWORD(GetLastFileError()), ENOTDIR);
}

TEST(HostServicesTest, TheFilesOfADirectory) {
    TempTree tree;
    tree.write("a-1.recovery", "12345");
    tree.write("a-2.recovery", "");
    tree.write("b-1.recovery", "");
    tree.write(".a-3.recovery", "");  // hidden: a pattern not starting with "." skips it
    // Fits the pattern "a-*.recovery", but is a directory and must not be reported.
    tree.makeDirectory("a-4.recovery");
    std::set<std::string> names;
    // Without captures the lambda converts to a plain function pointer, so the set travels through
    // the void pointer. A set also makes the check independent of the order of the walk.
    auto collect = [](LPCSTR name, void *data) -> BOOL {
        static_cast<std::set<std::string> *>(data)->insert(name);
        return TRUE;
    };
    EXPECT_TRUE(EnumDirectoryFiles(tree.root().c_str(), "a-*.recovery", collect, &names));
    EXPECT_EQ(names, (std::set<std::string>{"a-1.recovery", "a-2.recovery"}));
    int calls = 0;
    auto first = [](LPCSTR, void *data) -> BOOL {
        ++*static_cast<int *>(data);
        return FALSE;
    };
    // Stopping early is still a success; the call fails for a directory that does not exist.
    EXPECT_TRUE(EnumDirectoryFiles(tree.root().c_str(), "*.recovery", first, &calls));
    EXPECT_EQ(calls, 1) << "FALSE ends the walk";
    EXPECT_FALSE(EnumDirectoryFiles(tree.path("none").c_str(), "*", first, &calls));
}

TEST(HostServicesTest, WhetherAProcessRunsThisProgram) {
    EXPECT_TRUE(IsProcessThisProgram(GetCurrentProcessId()));
    EXPECT_EQ(GetCurrentProcessId(), DWORD(getpid()));
    // A forked child keeps running the same executable, so it counts as this program until it
    // ends.
    pid_t twin = fork();
    if (twin == 0) {
        pause();
        _exit(0);
    }
    pid_t stranger = fork();
    if (stranger == 0) {
        // exec replaces the program but keeps the process id, which makes this child a stranger.
        // The _exit after it is reached just when exec fails.
        execlp("sleep", "sleep", "60", static_cast<char *>(nullptr));
        _exit(127);
    }
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    usleep(100000);  // the exec done, the last one ended (a zombie until collected)
    EXPECT_TRUE(IsProcessThisProgram(twin));
    EXPECT_FALSE(IsProcessThisProgram(stranger));
    EXPECT_FALSE(IsProcessThisProgram(ended)) << "a zombie has ended";
    // The two live children are killed before waiting; otherwise waitpid would block on the twin's
    // pause. Collecting all three also frees the ended child's id for the check that follows.
    for (pid_t child : {twin, stranger}) kill(child, SIGKILL);
    for (pid_t child : {twin, stranger, ended}) waitpid(child, nullptr, 0);
    EXPECT_FALSE(IsProcessThisProgram(ended));
    EXPECT_FALSE(IsProcessThisProgram(0));
}

TEST(HostServicesTest, TheTimeAsLocalText) {
    // The expected text holds for UTC, and tzset makes the C library read the changed variable.
    ScopedEnv zone("TZ", "UTC0");
    tzset();
    char text[32];
    EXPECT_EQ(FormatHostTime(1798922640, text, sizeof text), 16);  // 2027-01-02 20:44 UTC
    EXPECT_STREQ(text, "2027-01-02 20:44");
    // The text needs 17 bytes with its terminator. In 8 it does not fit, so the result is 0 and
    // the buffer is emptied.
    EXPECT_EQ(FormatHostTime(1798922640, text, 8), 0);
    EXPECT_STREQ(text, "");
    EXPECT_LE(DWORD(time(nullptr)) - GetHostTime(), 1u);
}

// A child task runs in a copy of the process: what it changes stays
// there, its result comes back, and a killed one is told apart.
TEST(HostServicesTest, AChildTaskWorksOnACopyAndReportsItsResult) {
    // Static, so that the captureless lambda can reach it.
    static int value = 1;
    auto task = [](void *data) -> BYTE {
        value = 2;
        return static_cast<BYTE>(*static_cast<int *>(data));
    };
    int code = 0;
    DWORD done = StartChildTask(task, &code);
    ASSERT_NE(done, 0u);
    // With TRUE the call waits for the child to end and returns the byte the task returned.
    EXPECT_EQ(ChildTaskResult(done, TRUE), 0);
    EXPECT_EQ(value, 1) << "the child changed its own copy";
    EXPECT_EQ(ChildTaskResult(done, TRUE), 256) << "an end is reported once";
    // The child gets its copy of memory at the start, so the new value must be set before
    // StartChildTask.
    code = 7;
    DWORD failed = StartChildTask(task, &code);
    EXPECT_EQ(ChildTaskResult(failed, TRUE), 7);
    auto forever = [](void *) -> BYTE {
        for (;;) pause();
    };
    DWORD killed = StartChildTask(forever, nullptr);
    // With FALSE the call does not wait, and -1 means that the child is still running.
    EXPECT_EQ(ChildTaskResult(killed, FALSE), -1);
    kill(static_cast<pid_t>(killed), SIGKILL);
    // A task's own result is a byte, at most 255, so 256 cannot be mistaken for one.
    EXPECT_EQ(ChildTaskResult(killed, TRUE), 256);
    // A signal that ends the session ends a copy whatever the program
    // answers it with.
    struct sigaction ignored {}, kept {};
    // A handler that does nothing would survive the fork. If the child kept it, SIGTERM would
    // merely interrupt pause() and the endless loop would go on.
    ignored.sa_handler = [](int) {};
    sigaction(SIGTERM, &ignored, &kept);
    DWORD ended = StartChildTask(forever, nullptr);
    kill(static_cast<pid_t>(ended), SIGTERM);
    SHORT result = -1;
    // Polls up to 200 times with 10 ms between, about two seconds, so a child that survives the
    // signal cannot hang the test.
    for (int i = 0; i < 200 && result < 0; i++, usleep(10000)) result = ChildTaskResult(ended, FALSE);
    // Still running: the child is killed and collected here, so that none is left behind; result
    // stays -1 and fails the check below.
    if (result < 0) {
        kill(static_cast<pid_t>(ended), SIGKILL);
        ChildTaskResult(ended, TRUE);
    }
    sigaction(SIGTERM, &kept, nullptr);
    EXPECT_EQ(result, 256) << "the copy answered SIGTERM with the program's handler";
}

TEST(HostServicesTest, OfPrivateMakesANewFileForItsOwnerAlone) {
    TempTree tree;
    // A fixed umask makes the plain file's mode predictable: 0666 without 022 is 0644. With
    // OF_PRIVATE the file must come out as 0600.
    mode_t mask = umask(022);
    for (WORD style : {WORD(OF_CREATE | OF_WRITE), WORD(OF_CREATE | OF_WRITE | OF_PRIVATE)}) {
        std::string path = tree.path(style & OF_PRIVATE ? "private" : "plain");
        OFSTRUCT record{};
        int file = OpenFile(path.c_str(), &record, style);
        ASSERT_NE(file, HFILE_ERROR);
        EXPECT_EQ(_lwrite(file, "x", 1), 1);
        EXPECT_EQ(_lclose(file), 0);
        EXPECT_EQ(filetest::StatOf(path).st_mode & 0777, style & OF_PRIVATE ? 0600u : 0644u);
    }
    // The umask belongs to the whole process, so the old one is put back for later tests.
    umask(mask);
}

}  // namespace
