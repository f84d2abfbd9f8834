// SPDX-License-Identifier: MIT
// The save prompt follows the history: closing asks exactly when Undo and
// Redo left the document other than its file holds it.
#include "editor/files/FileCommandTestSupport.h"
#include "frame/Commands.h"

namespace {

using Lines = std::vector<std::string>;

void PressUndo() {
    headless::Press('Z', {VK_CONTROL});
}
void PressRedo() {
    headless::Press('Y', {VK_CONTROL});
}

TEST_F(FileCommandTest, ClosingAsksExactlyWhenTheHistoryLeftTheDocumentUnsaved) {
    struct Case {
        const char *name;
        std::vector<std::function<void()>> keys;  // a step each, after "x" was typed
        bool prompt;
        std::string file;  // FOO.TXT when the program has ended
    };
    const std::vector<Case> cases = {
        {"undone back to the opened state", {PressUndo}, false, "one\r\ntwo\r\n"},
        {"undone, then redone", {PressUndo, PressRedo}, true, "one\r\ntwo\r\n"},
        {"saved, then undone", {[] { Command(CMD_SAVE); }, PressUndo}, true, "xone\r\ntwo\r\n"},
        {"saved, undone, redone to the saved state",
         {[] { Command(CMD_SAVE); }, PressUndo, PressRedo},
         false,
         "xone\r\ntwo\r\n"},
        {"saved, then typed on",
         {[] { Command(CMD_SAVE); }, [] { headless::Type("y"); }},
         true,
         "xone\r\ntwo\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Tree("FOO.TXT"), "one\r\ntwo\r\n");
        BoxSeen box;
        std::vector<std::function<void()>> steps = OpenSteps("FOO.TXT");
        steps.push_back([] { headless::Type("x"); });
        for (const auto &key : c.keys) steps.push_back(key);
        steps.push_back([] { headless::CloseButton(); });
        steps.push_back([&] {
            box = SeeBox();
            headless::Type("n");  // No: the file stays as it is
        });
        RunAgain(steps);
        EXPECT_EQ(box.shown, c.prompt);
        if (c.prompt) {
            EXPECT_EQ(box.text, "Save current changes: FOO.TXT");
        }
        EXPECT_EQ(ReadFile(Tree("FOO.TXT")), c.file);
    }
}

}  // namespace
