// SPDX-License-Identifier: MIT
// The fixture of the file dialogs' and file commands' tests: the real
// program over a temporary directory tree that is the current directory
// (with a home directory of its own beside it), commands given as the
// menu gives them, and what the dialogs and message boxes on the screen
// hold.
#pragma once
#include <string>
#include <vector>

#include "support/EditorHarness.h"

class FileCommandTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Paths below the tree (the current directory at the start) and home.
    std::string Tree(const std::string &name = "") const;
    std::string Home(const std::string &name = "") const;
    // Writes a file (directories made as needed), reads one ("<missing>").
    void WriteFile(const std::string &path, const std::string &bytes) const;
    static std::string ReadFile(const std::string &path);
    static void MakeDirectory(const std::string &path);

    // RunEditor on a fresh screen and editor state, for a test that runs
    // the program more than once.
    int RunAgain(std::vector<std::function<void()>> steps);
    // The document as the tests compare it.
    struct DocumentSeen {
        std::vector<std::string> lines;
        std::string name, title;
        SHORT modified = -1, lineCount = -1, currentIndex = -1;
    };
    static DocumentSeen SeeDocument();

    std::string base_;  // holds tree/ and home/; physical (links resolved)
    std::string oldDirectory_;
    std::string oldHome_;
    bool hadHome_ = false;
};

// A command as the menu sends it: WM_COMMAND posted to the main window.
void Command(WORD id);
// Opens the file through the Open command and its dialog: the two steps.
std::vector<std::function<void()>> OpenSteps(const std::string &typed);

// Runs body in a child process as an unprivileged user when the tests run
// as root (root may write any file); 0 when body gave true and nothing
// failed, 1 otherwise, kCouldNotDrop when the identity could not be taken.
enum { kCouldNotDrop = 255 };
int RunUnprivileged(const std::function<bool()> &body);

// The dialog or message box that has the focus (the top-level window of
// the focus); 0 when the main window has it.
HWND ActiveBox();
// Clicks the middle of a control of the dialog on the screen.
void ClickItem(SHORT id);
std::string TextOf(HWND window);
std::string ItemText(HWND dialog, SHORT id);
// The entries of the File Open dialog's list, in order.
std::vector<std::string> ListEntries(HWND dialog);
// Clicks (twice for a double click) on an entry of the list, which must be
// in view. A single click comes after the double-click time has passed.
void ClickEntry(HWND dialog, const std::string &entry, bool twice = false);
// Replaces the name field's text by typing it (the field reached by its
// label's mnemonic, Alt+N).
void TypeName(const std::string &text);
// Chooses a name in the dialog on the screen: typed, then Enter.
void EnterName(const std::string &text);
// The message box on the screen: its text and caption.
struct BoxSeen {
    bool shown = false;
    std::string text, caption;
};
BoxSeen SeeBox();
