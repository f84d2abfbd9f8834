// SPDX-License-Identifier: MIT
#include "FileCommandTestSupport.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/System.h"
#include "core/text/SystemFont.h"
#include "win/testing/files.h"

// Runs the editor over a throwaway directory tree and lets tests drive it with posted commands,
// keys and clicks, then read back what its windows and document hold. SetUp moves the whole
// process into the tree and points HOME beside it, and TearDown puts both back before it deletes
// the tree. The current directory, the environment and the global editor are therefore shared
// state that a test may change while it runs. The dialog helpers find their window through the
// focus, so they belong in a step that runs once the dialog is up.
void FileCommandTest::SetUp() {
    EditorTest::SetUp();
    FilesTestReset();
    char pattern[] = "/tmp/tamsa-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char physical[PATH_MAX];
    // getcwd reports paths with links resolved, so base_ must be resolved too, or comparing Tree()
    // with the current directory would fail wherever /tmp is a link.
    ASSERT_NE(realpath(pattern, physical), nullptr);
    base_ = physical;
    ASSERT_EQ(chmod(base_.c_str(), 0755), 0);  // an unprivileged user may look in
    MakeDirectory(Tree());
    MakeDirectory(Home());
    char *cwd = getcwd(nullptr, 0);
    oldDirectory_ = cwd ? cwd : "/";
    std::free(cwd);
    const char *home = std::getenv("HOME");
    hadHome_ = home != nullptr;
    if (home) oldHome_ = home;
    setenv("HOME", Home().c_str(), 1);
    ASSERT_EQ(chdir(Tree().c_str()), 0);
}

void FileCommandTest::TearDown() {
    FilesTestReset();
    EXPECT_EQ(FilesTestOpenHandles(), 0) << "a file was left open";
    // The process has to leave the tree before the tree is deleted, or later tests would start in
    // a directory that no longer exists.
    if (chdir(oldDirectory_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << oldDirectory_;
    if (hadHome_)
        setenv("HOME", oldHome_.c_str(), 1);
    else
        unsetenv("HOME");
    // A test may have taken write permission from a directory, which would stop rm from emptying
    // it, so the owner gets it back first.
    std::string command = "chmod -R u+w '" + base_ + "' && rm -rf '" + base_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EditorTest::TearDown();
}

std::string FileCommandTest::Tree(const std::string &name) const {
    return base_ + "/tree" + (name.empty() ? "" : "/" + name);
}

std::string FileCommandTest::Home(const std::string &name) const {
    return base_ + "/home" + (name.empty() ? "" : "/" + name);
}

void FileCommandTest::MakeDirectory(const std::string &path) {
    std::string command = "mkdir -p '" + path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

void FileCommandTest::WriteFile(const std::string &path, const std::string &bytes) const {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) MakeDirectory(path.substr(0, slash));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

std::string FileCommandTest::ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int FileCommandTest::RunAgain(std::vector<std::function<void()>> steps) {
    // A second run in one test would otherwise start with the file name, text and window handles
    // of the run before.
    std::memset(&editor, 0, sizeof editor);
    headless::Start(640 + 17, 420);
    return RunEditor(std::move(steps));
}

FileCommandTest::DocumentSeen FileCommandTest::SeeDocument() {
    DocumentSeen seen;
    seen.lines = DocumentLines();
    seen.name = editor.file.fileName;
    seen.title = TextOf(editor.frame.mainWindow);
    seen.modified = editor.document.modified;
    seen.lineCount = editor.document.lineCount;
    seen.currentIndex = editor.document.currentIndex;
    return seen;
}

void Command(WORD id) {
    PostMessage(editor.frame.mainWindow, WM_COMMAND, id, 0);
}

std::vector<std::function<void()>> OpenSteps(const std::string &typed) {
    return {[] { Command(2); }, [typed] { EnterName(typed); }};
}

int RunUnprivileged(const std::function<bool()> &body) {
    if (geteuid() != 0) return body() && !testing::Test::HasFailure() ? 0 : 1;
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        // The order matters: once setuid has given up root, the groups and the group id can no
        // longer be changed.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(kCouldNotDrop);
        bool ok = body() && !testing::Test::HasFailure();
        std::fflush(nullptr);
        // Leaving through _exit keeps the child from returning into the test and running TearDown
        // on the tree the parent still uses.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal has no exit status and counts as a failure.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
    return WEXITSTATUS(status);
}

HWND ActiveBox() {
    HWND top = win::Sys().windows.topLevelOf(GetFocus());
    return top == editor.frame.mainWindow ? 0 : top;
}

void ClickItem(SHORT id) {
    HWND control = GetDlgItem(ActiveBox(), id);
    ASSERT_NE(control, 0) << "no control " << id << " in the dialog on the screen";
    RECT r;
    GetWindowRect(control, &r);
    headless::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

std::string TextOf(HWND window) {
    // The extra byte takes the terminating null and is cut off again: a title of 4 characters is
    // read into 5 bytes and resized to 4.
    std::string text(static_cast<size_t>(GetWindowTextLength(window)) + 1, '\0');
    GetWindowText(window, text.data(), static_cast<SHORT>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

std::string ItemText(HWND dialog, SHORT id) {
    HWND item = GetDlgItem(dialog, id);
    return item ? TextOf(item) : "<no item>";
}

std::vector<std::string> ListEntries(HWND dialog) {
    HWND list = GetDlgItem(dialog, 18);
    std::vector<std::string> entries;
    LONG count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LONG i = 0; i < count; ++i) {
        std::string text(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), PointerToLParam(text.data()));
        text.resize(text.size() - 1);
        entries.push_back(text);
    }
    return entries;
}

void ClickEntry(HWND dialog, const std::string &entry, bool twice) {
    std::vector<std::string> entries = ListEntries(dialog);
    size_t index = 0;
    while (index < entries.size() && entries[index] != entry) ++index;
    ASSERT_LT(index, entries.size()) << entry << " is not listed";
    win::WindowManager &wm = win::Sys().windows;
    int x = 0, y = 0;
    wm.clientScreenOrigin(wm.get(GetDlgItem(dialog, 18)), &x, &y);
    int row = win::SystemFont::Get().cellHeight();
    // Aims at the middle of the row, counted from the first entry without regard to scrolling.
    // With rows 16 pixels high, index 2 is clicked 2 * 16 + 8 = 40 pixels below the list's top.
    int clickY = y + static_cast<int>(index) * row + row / 2;
    headless::AdvanceClock(1000);  // no double click with an earlier click
    headless::Click(x + 4, clickY);
    if (twice) headless::Click(x + 4, clickY);
}

void TypeName(const std::string &text) {
    headless::Press('N', {VK_MENU});
    // The mnemonic leaves the old text selected, so Delete clears it even when the new text is
    // empty and nothing is typed over it.
    headless::Press(VK_DELETE);
    headless::Type(text);
}

void EnterName(const std::string &text) {
    TypeName(text);
    headless::Press(VK_RETURN);
}

BoxSeen SeeBox() {
    BoxSeen seen;
    HWND box = ActiveBox();
    // The text of a message box is its control -1; a box without one is reported as not shown.
    HWND label = box ? GetDlgItem(box, -1) : 0;
    if (!label) return seen;
    seen.shown = true;
    seen.text = TextOf(label);
    seen.caption = TextOf(box);
    return seen;
}
