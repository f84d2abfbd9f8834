// SPDX-License-Identifier: MIT
// The Edit Settings dialog through the real message loop: it opens on the
// running mode and indentation, OK stores the three choices in order and
// keeps the rest of the profile, the running editor changes only after New,
// "Tabs" is stored once, Cancel stores nothing, and a profile that cannot
// be written is reported with the old file whole.
#include <sys/stat.h>

#include "SettingsTestSupport.h"
#include "frame/Commands.h"
#include "view/View.h"
#include "win/testing/files.h"

namespace {

// Plays scripts of steps against the dialog and compares three things: the buttons it shows, the
// mode and indentation in editor.frame, and the profile's exact text. The ids 421 to 426 are three
// pairs in the order mode, expansion and indentation, so CheckedTexts over the whole range gives
// one word for each pair, as in "Insert Spaces Off". The steps write what they see into locals of
// the test, which therefore have to outlive the run.
enum : SHORT { ID_OVERWRITE = 421, ID_AUTO = 426 };

using SetupDialogTest = FileCommandTest;

// The running state set by the keys before the dialog opens.
Steps RunningState(bool overwrite, bool autoIndent) {
    // A true argument presses its key once and a false one presses nothing, so the result builds
    // on what the profile set at the start: with overwrite stored there and both arguments false,
    // the dialog opens on Overwrite. The arguments are captured by copy because the step runs
    // after this function has returned.
    return {[=] {
        if (overwrite) headless::Press(VK_INSERT);
        if (autoIndent) headless::Press(VK_F8, {VK_SHIFT});
    }};
}

struct OpeningCase {
    const char *name;
    std::string profile;
    bool pressInsert, pressAutoIndent;
    By by;
    std::string checked;  // when the dialog opens
    std::string written;  // the profile after OK
};

TEST_F(SetupDialogTest, OpensOnTheRunningStateAndOkStoresItKeepingTheRest) {
    // A key already in the section keeps its place and gets the new value; missing ones follow at
    // the section's end in the order defmode, defexpansion, defindent. In the second case defmode
    // and defindent stay first and defexpansion comes after them. In the last one "DefIndent"
    // counts as defindent whatever its case, so no second line is added for it.
    const std::vector<OpeningCase> cases = {
        {"insert without indentation, no profile yet", "", false, false, By::Keys,
         "Insert Spaces Off", "[TamsaEdit]\ndefmode=insert\ndefexpansion=spaces\ndefindent=off\n"},
        {"overwrite with indentation, the profile saying otherwise",
         "[TamsaEdit]\ndefmode=insert\ndefindent=off\n", true, true, By::Mouse,
         "Overwrite Spaces Auto",
         "[TamsaEdit]\ndefmode=overwrite\ndefindent=auto\ndefexpansion=spaces\n"},
        {"the stored tabs are not shown",
         "[TamsaEdit]\ndefmode=overwrite\ndefexpansion=tabs\ndefindent=auto\n", false, false,
         By::Keys, "Overwrite Spaces Auto",
         "[TamsaEdit]\ndefmode=overwrite\ndefexpansion=spaces\ndefindent=auto\n"},
        {"other sections, keys and comments are kept",
         "; my settings\n[windows]\ndevice=Office,OFFDRV,LPT1:\n\n[TamsaEdit]\n; colours\n"
         "deftext=255\nDefIndent = off\n",
         true, false, By::Mouse, "Overwrite Spaces Off",
         "; my settings\n[windows]\ndevice=Office,OFFDRV,LPT1:\n\n[TamsaEdit]\n; colours\n"
         "deftext=255\nDefIndent = off\ndefmode=overwrite\ndefexpansion=spaces\n"},
    };
    for (const OpeningCase &c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfile(c.profile);
        std::string checked;
        SHORT insertMode = -1, autoIndent = -1;
        RunAgain(Join({RunningState(c.pressInsert, c.pressAutoIndent),
                       ChooseInstallItem(EDIT_SETTINGS, c.by),
                       {[&] {
                            checked = CheckedTexts(ID_OVERWRITE, ID_AUTO);
                            // The running values are noted while the dialog is open, so that the
                            // next step can show that OK left them alone.
                            insertMode = editor.frame.insertMode;
                            autoIndent = editor.frame.autoIndent;
                            headless::Press(VK_RETURN);
                        },
                        [&] {
                            EXPECT_EQ(ActiveBox(), 0) << "OK left the dialog open";
                            EXPECT_EQ(editor.frame.insertMode, insertMode);
                            EXPECT_EQ(editor.frame.autoIndent, autoIndent);
                        }}}));
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(ReadProfile(), c.written);
    }
}

// With no profile the keys give overwrite and automatic indentation, that is insertMode 0 and
// autoIndent 1. The clicks choose the opposite of both, so the values show at any moment whether
// the running state or the stored one is in force.
TEST_F(SetupDialogTest, ClickedChoicesChangeTheRunningEditorOnlyAfterNew) {
    std::string shown;
    headless::CaretInfo caretAfterOk;
    SHORT modeAfterOk = -1, indentAfterOk = -1;
    RunEditor(Join({RunningState(true, true),
                    ChooseInstallItem(EDIT_SETTINGS, By::Mouse),
                    {[] {
                         ClickItem(422);  // Insert
                         ClickItem(425);  // Off
                     },
                     [&] {
                         shown = CheckedTexts(ID_OVERWRITE, ID_AUTO);
                         ClickItem(IDOK);
                     },
                     [&] {
                         // Copied before CMD_NEW, which puts the stored choices in force and would
                         // hide what OK had left. The caret is noted as well because its width
                         // follows the mode.
                         modeAfterOk = editor.frame.insertMode;
                         indentAfterOk = editor.frame.autoIndent;
                         caretAfterOk = headless::Caret();
                         Command(CMD_NEW);
                     },
                     [] {
                         EXPECT_EQ(editor.frame.insertMode, 1);
                         EXPECT_EQ(editor.frame.autoIndent, 0);
                         EXPECT_EQ(headless::Caret().width, CaretWidth(1));
                     }}}));
    EXPECT_EQ(shown, "Insert Spaces Off");
    EXPECT_EQ(modeAfterOk, 0) << "OK changed the running mode";
    EXPECT_EQ(indentAfterOk, 1) << "OK changed the running indentation";
    EXPECT_EQ(caretAfterOk.width, CaretWidth(0));
    EXPECT_EQ(ReadProfile(), "[TamsaEdit]\ndefmode=insert\ndefexpansion=spaces\ndefindent=off\n");
}

TEST_F(SetupDialogTest, TabsIsStoredOnceAndSpacesShownAtTheNextOpening) {
    // The profile has to be read between the two openings: the second dialog shows Spaces although
    // tabs are stored, and its OK writes what it shows, so defexpansion goes from tabs back to
    // spaces.
    std::string chosen, reopened, profileAfterTabs;
    RunEditor(Join({ChooseInstallItem(EDIT_SETTINGS, By::Keys),
                    {[] {
                         headless::Press(VK_TAB);    // to the expansion's group, on Spaces
                         headless::Press(VK_RIGHT);  // Tabs
                     },
                     [&] {
                         chosen = CheckedTexts(ID_OVERWRITE, ID_AUTO);
                         headless::Press(VK_RETURN);
                     },
                     [&] { profileAfterTabs = ReadProfile(); }},
                    ChooseInstallItem(EDIT_SETTINGS, By::Keys),
                    {[&] {
                        reopened = CheckedTexts(ID_OVERWRITE, ID_AUTO);
                        headless::Press(VK_RETURN);
                    }}}));
    EXPECT_EQ(chosen, "Insert Tabs Off");
    EXPECT_EQ(profileAfterTabs, "[TamsaEdit]\ndefmode=insert\ndefexpansion=tabs\ndefindent=off\n");
    EXPECT_EQ(reopened, "Insert Spaces Off");
    EXPECT_EQ(ReadProfile(), "[TamsaEdit]\ndefmode=insert\ndefexpansion=spaces\ndefindent=off\n");
}

TEST_F(SetupDialogTest, CancelStoresNothingWhateverWasChosen) {
    const std::string profile = "; mine\r\n[TamsaEdit]\r\ndefmode=insert\r\n";
    WriteProfile(profile);
    std::string chosen;
    // Moves all three pairs away from the Insert, Spaces and Off that the dialog opens on. The
    // click on 421 comes last and settles the mode, whichever button the arrow key reached. The
    // list of choices is used twice, once before Escape and once before the Cancel button.
    auto chooseEverything = [] {
        headless::Press(VK_LEFT);  // Overwrite is focused: moves within its group
        ClickItem(424);            // Tabs
        ClickItem(426);            // Auto
        ClickItem(421);            // Overwrite
    };
    RunEditor(Join({ChooseInstallItem(EDIT_SETTINGS, By::Keys),
                    {chooseEverything,
                     [&] {
                         chosen = CheckedTexts(ID_OVERWRITE, ID_AUTO);
                         headless::Press(VK_ESCAPE);
                     }},
                    ChooseInstallItem(EDIT_SETTINGS, By::Mouse),
                    {chooseEverything, [] { ClickItem(IDCANCEL); },
                     [] { EXPECT_EQ(ActiveBox(), 0) << "Cancel left the dialog open"; }}}));
    EXPECT_EQ(chosen, "Overwrite Tabs Auto");
    // The comment and the line ends are part of the comparison, and so is the absence of the two
    // keys the profile did not have.
    EXPECT_EQ(ReadProfile(), profile);
}

struct UnwritableCase {
    const char *name;
    // Called with the profile's directory after the profile is written and before the editor
    // starts.
    std::function<void(const std::string &dir)> spoil;
    bool kept;  // the profile is still there
};

TEST_F(SetupDialogTest, AProfileThatCannotBeWrittenIsReportedAndStaysWhole) {
    const std::string profile = "[TamsaEdit]\ndefmode=overwrite\n";
    // The 27 in the last case are the section's line with its line end, 12 bytes, and
    // "defmode=insert" with its own, 15. Writing key by key would get the first one through and
    // leave a changed profile, which the comparison at the end would show.
    const std::vector<UnwritableCase> cases = {
        {"a read-only profile",
         [](const std::string &dir) { ASSERT_EQ(chmod((dir + "/win.ini").c_str(), 0444), 0); },
         true},
        {"a profile whose directory cannot be made",
         [](const std::string &dir) {
             // Puts a plain file where the directory was. The old profile goes with the directory,
             // so this case expects an empty text at the end.
             ASSERT_EQ(std::system(("rm -rf '" + dir + "' && echo x > '" + dir + "'").c_str()), 0);
         },
         false},
        // Room for a rewrite that holds the first key alone: the three keys
        // go in one rewrite, or none.
        {"a disk that fills after the first key",
         [](const std::string &) { FilesTestFailWritesAfter(27); }, true},
    };
    for (const UnwritableCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = configHome_ + "/tamsa-edit";
        // Clears what the case before left behind, which may be a plain file in the directory's
        // place and would keep WriteProfile from working.
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
        WriteProfile(profile);
        c.spoil(dir);
        std::string report;
        SHORT modeBefore = -1, modeAfter = -1;
        RunAgain(Join({ChooseInstallItem(EDIT_SETTINGS, By::Keys),
                       {[&] {
                            // The profile starts the editor in overwrite, so choosing Insert makes
                            // a change of the running mode visible.
                            modeBefore = editor.frame.insertMode;
                            ClickItem(422);  // Insert
                        },
                        [] { headless::Press(VK_RETURN); },
                        [&] {
                            // The report has no control 421, so finding none means that the box
                            // now in front is not the settings dialog.
                            EXPECT_EQ(GetDlgItem(ActiveBox(), 421), 0)
                                << "the dialog is still open under the report";
                            report = AnswerBox();
                        },
                        [&] { modeAfter = editor.frame.insertMode; }}}));
        // Lifts the limit on writes before the next case writes its own profile.
        FilesTestReset();
        EXPECT_EQ(report, "Tamsa Edit - SetupCommand() | Could not save the settings:  " + dir +
                              "/win.ini");
        EXPECT_EQ(modeAfter, modeBefore) << "the running mode is what a written profile leaves";
        // The result is not checked, since in the case without a directory there is no file whose
        // mode could be changed.
        chmod((dir + "/win.ini").c_str(), 0644);
        EXPECT_EQ(ReadProfile(), c.kept ? profile : "");
    }
}

}  // namespace
