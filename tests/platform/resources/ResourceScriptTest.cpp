// SPDX-License-Identifier: MIT
// The resource script parser: what good scripts become, where broken ones
// fail, and that no text at all can make it crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "ProgramScripts.h"
#include "core/resources/ResourceScript.h"
#include "win/win.h"

namespace {

using win::ParseResourceScript;
using win::ResourceSet;

// Runs short resource scripts through ParseResourceScript and compares the menus, accelerators,
// dialogs and icons it fills in, or the error text it leaves, with what is expected. Scripts that
// should parse and include no header mostly go through Parse, which records a failure with the
// parser's message but still returns the set, so its callers check how many resources came back,
// or use at(), before they read one. Scripts with headers get them from TestHeader, which maps a
// header's name to its text, so no header file is read. Broken and shortened scripts call the
// parser directly, because there the returned flag and the line named in the error are what
// matters.
ResourceSet Parse(const std::string &script) {
    ResourceSet set;
    std::string error;
    EXPECT_TRUE(ParseResourceScript(script, &set, &error)) << error;
    return set;
}

// The styles a control gets without asking for them. Expected control styles below are built on
// this value, except where a script takes WS_VISIBLE away with NOT.
const DWORD kChild = WS_CHILD | WS_VISIBLE;

// The script mixes braces with BEGIN and END, and writes options both with and without commas
// between them, so one parse covers the alternative spellings.
TEST(ResourceScript, MenuKeepsPopupsItemsOptionsMnemonicsAndKeyLabels) {
    ResourceSet set = Parse(R"rc(
        /* A menu in braces, keywords in any case,
           comments of both kinds. */
        "Main Menu" menu {
            popup "&File", GRAYED {
                MenuItem "&Open...\tCtrl+O", 0x10   // hexadecimal id
                MENUITEM SEPARATOR
                MENUITEM "Off", 17, GRAYED CHECKED
                MENUITEM "Stuck", 18, INACTIVE, CHECKED
                MENUITEM "Fish && &Chips", SC_CLOSE
            }
            POPUP "&Empty" BEGIN END
        }
    )rc");
    // ASSERT leaves the test at once, which keeps the next line from indexing an empty vector; the
    // EXPECT checks go on after a failure.
    ASSERT_EQ(set.menus.size(), 1u);
    const win::MenuTemplate &m = set.menus[0];
    EXPECT_EQ(m.name, "Main Menu");
    ASSERT_EQ(m.items.size(), 2u);
    const win::MenuItemTemplate &file = m.items[0];
    EXPECT_TRUE(file.isPopup);
    EXPECT_TRUE(file.grayed);
    EXPECT_EQ(file.text, "&File");
    ASSERT_EQ(file.popup.size(), 5u);
    // The script is a raw string, so the parser sees a backslash and a t and must make the tab
    // itself; in this expected value the C++ compiler makes it.
    EXPECT_EQ(file.popup[0].text, "&Open...\tCtrl+O");
    EXPECT_EQ(file.popup[0].id, 16);
    // A separator takes a place in the popup like any item, which is why "Off" is found at index 2
    // and not 1.
    EXPECT_TRUE(file.popup[1].separator);
    // GRAYED and INACTIVE set two different flags, grayed and disabled. Each line also checks that
    // the other flag stayed off.
    EXPECT_TRUE(file.popup[2].grayed && file.popup[2].checked && !file.popup[2].disabled);
    EXPECT_TRUE(file.popup[3].disabled && file.popup[3].checked && !file.popup[3].grayed);
    // The doubled ampersand stays doubled: the parser hands on mnemonic markers untouched.
    EXPECT_EQ(file.popup[4].text, "Fish && &Chips");
    // SC_CLOSE is 0xF060, or 61536, so an id kept in a signed 16-bit field would come back
    // negative and fail here.
    EXPECT_EQ(file.popup[4].id, SC_CLOSE);
    EXPECT_TRUE(m.items[1].isPopup);
    // An empty popup is allowed, so isPopup and not the presence of children tells a popup from a
    // plain item.
    EXPECT_TRUE(m.items[1].popup.empty());
}

TEST(ResourceScript, ProgramMenuAndItsSeventeenAccelerators) {
    ResourceSet set = Parse(testsupport::kProgramMenuScript);
    ASSERT_EQ(set.menus.size(), 1u);
    const win::MenuTemplate &menu = set.menus[0];
    ASSERT_EQ(menu.items.size(), 5u);
    EXPECT_EQ(menu.items[4].text, "&Install");
    EXPECT_EQ(menu.items[1].popup[2].text, "Cu&t\tDel");
    EXPECT_EQ(menu.items[1].popup[2].id, 21);

    ASSERT_EQ(set.accelerators.size(), 1u);
    const std::vector<win::AcceleratorEntry> &e = set.accelerators[0].entries;
    ASSERT_EQ(e.size(), 17u);
    // One sampled entry: index is its place in the table, and the other fields are what that entry
    // must hold.
    struct Expected {
        int index;
        WORD key, command;
        bool shift, control;
    };
    // Rows are picked where one key occurs with different modifiers: F3 gives command 2 with
    // Shift, 3 alone and 4 with Control. The indices also pin the order of the entries to that of
    // the script.
    const Expected expected[] = {
        {0, VK_F3, 2, true, false},       {1, VK_F3, 3, false, false},
        {2, VK_F3, 4, false, true},       {5, VK_BACK, 20, false, true},
        {6, VK_DELETE, 21, false, false}, {9, VK_DELETE, 26, true, false},
        {16, VK_F8, 64, true, false},
    };
    for (const Expected &x : expected) {
        SCOPED_TRACE(x.index);
        EXPECT_EQ(e[x.index].key, x.key);
        EXPECT_EQ(e[x.index].command, x.command);
        EXPECT_EQ(e[x.index].shift, x.shift);
        EXPECT_EQ(e[x.index].control, x.control);
        EXPECT_FALSE(e[x.index].alt);
    }
}

// A quoted letter is raised to upper case because virtual-key codes for letters are those of the
// capitals, so "a" becomes 65. The bare number 46 is taken as the code itself, which is VK_DELETE.
// The last two entries show that VIRTKEY may be left out.
TEST(ResourceScript, AcceleratorKeysByNameNumberOrLetter) {
    ResourceSet set = Parse(R"rc(
        Keys ACCELERATORS
        BEGIN
            "a", 1, VIRTKEY, CONTROL, ALT
            "7", 2, SHIFT, NOINVERT
            46, 3
        END
    )rc");
    // at() throws when no table was parsed, and the test framework reports that as a failure
    // instead of reading past the end.
    const std::vector<win::AcceleratorEntry> &e = set.accelerators.at(0).entries;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].key, 'A');
    EXPECT_TRUE(e[0].control && e[0].alt && !e[0].shift);
    EXPECT_EQ(e[1].key, '7');
    EXPECT_TRUE(e[1].shift);
    EXPECT_EQ(e[2].key, VK_DELETE);
}

TEST(ResourceScript, ProgramDialogsParseWithTheirControls) {
    ResourceSet set = Parse(testsupport::kProgramDialogScript);
    struct Expected {
        const char *name;
        SHORT x, y, width, height;
        size_t controls;
    };
    // The rows stand in the order of the dialogs in the script, since the loop pairs them by
    // index. The last column is the number of controls.
    const Expected expected[] = {
        {"AboutBox", 20, 20, 160, 80, 4}, {"FileOpen", 10, 10, 148, 140, 7},
        {"FileSave", 10, 10, 180, 54, 5}, {"FIND", 9, 17, 136, 69, 6},
        {"CHANGE", 9, 17, 136, 120, 8},   {"GotoBox", 13, 17, 54, 30, 2},
        {"Setup", 20, 19, 178, 104, 12},  {"Color", 3, 23, 140, 150, 18},
        {"PRINT", 20, 20, 160, 42, 3},
    };
    // The count must match before the loop runs, because the loop indexes set.dialogs by the
    // length of the expected table.
    ASSERT_EQ(set.dialogs.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const win::DialogTemplate &d = set.dialogs[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(d.name, expected[i].name);
        EXPECT_EQ(d.style, WS_POPUP | WS_DLGFRAME);
        EXPECT_EQ(d.x, expected[i].x);
        EXPECT_EQ(d.y, expected[i].y);
        EXPECT_EQ(d.width, expected[i].width);
        EXPECT_EQ(d.height, expected[i].height);
        EXPECT_EQ(d.controls.size(), expected[i].controls);
    }
    // What each kind of statement makes.
    const win::ControlTemplate &icon = set.dialogs[0].controls[1];
    // An ICON statement inside a dialog makes a static control with SS_ICON, whose text is the
    // name of the icon to show.
    EXPECT_EQ(icon.className, "static");
    EXPECT_EQ(icon.text, "Edit");
    EXPECT_EQ(icon.style, kChild | SS_ICON);
    EXPECT_EQ(icon.width, 0);
    const win::ControlTemplate &ok = set.dialogs[0].controls[3];
    EXPECT_EQ(ok.className, "button");
    EXPECT_EQ(ok.id, IDOK);
    EXPECT_EQ(ok.style, kChild | BS_DEFPUSHBUTTON);
    EXPECT_EQ(ok.x, 64);
    EXPECT_EQ(ok.height, 14);
    const win::ControlTemplate &list = set.dialogs[1].controls[4];
    EXPECT_EQ(list.className, "listbox");
    // Styles are compared whole, so a missing bit fails and so does an extra one.
    EXPECT_EQ(list.style, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT);
    const win::ControlTemplate &edit = set.dialogs[1].controls[1];
    EXPECT_EQ(edit.className, "edit");
    EXPECT_EQ(edit.id, 16);
    EXPECT_EQ(edit.text, "");
    EXPECT_EQ(edit.style, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    const win::ControlTemplate &title = set.dialogs[6].controls[0];
    EXPECT_EQ(title.style, kChild | SS_CENTER | WS_GROUP);
    EXPECT_EQ(set.dialogs[6].controls[3].style, kChild | BS_RADIOBUTTON);
    const win::ControlTemplate &bar = set.dialogs[7].controls[0];
    EXPECT_EQ(bar.className, "scrollbar");
    EXPECT_EQ(bar.style, kChild | SBS_HORZ | WS_GROUP);
    const win::ControlTemplate &sample = set.dialogs[7].controls[12];
    EXPECT_EQ(sample.id, 437);
    EXPECT_EQ(sample.style, kChild | 10u);
    EXPECT_EQ(set.dialogs[7].controls[6].style, kChild | SS_RIGHT);
    // The two spaces at the end belong to the text; trimming a quoted string would break this.
    EXPECT_EQ(set.dialogs[8].controls[0].text, "Printing:  ");
}

TEST(ResourceScript, StylesCaptionsNotAndExpressions) {
    ResourceSet set = Parse(R"rc(
        7 DIALOG 1, 2, 3, 4
        CAPTION "Caf\xe9 \"Tab\"\there"
        STYLE WS_POPUP | (WS_BORDER | 0x80)
        BEGIN
            CONTROL "Hidden", 5, Button, BS_CHECKBOX | WS_TABSTOP | NOT WS_VISIBLE, 1, 2, 3, 4
            PUSHBUTTON "OK", -1 | 0, -5, -(6), 7, 8, WS_TABSTOP
        END
    )rc");
    ASSERT_EQ(set.dialogs.size(), 1u);
    const win::DialogTemplate &d = set.dialogs[0];
    // A resource named by a number gets a text name with a # in front, so 7 is stored as "#7".
    EXPECT_EQ(d.name, "#7");
    EXPECT_EQ(d.caption, "Caf\xe9 \"Tab\"\there");
    // The parentheses and the bare number join the named styles bit by bit: 0x80000000 |
    // 0x00800000 | 0x80 gives 0x80800080.
    EXPECT_EQ(d.style, WS_POPUP | WS_BORDER | 0x80u);
    EXPECT_EQ(d.controls[0].className, "button");
    // NOT clears a bit of the default style. The control starts from WS_CHILD and WS_VISIBLE,
    // gains the two named styles and loses WS_VISIBLE, so only WS_CHILD is left of the defaults.
    EXPECT_EQ(d.controls[0].style, WS_CHILD | BS_CHECKBOX | WS_TABSTOP);
    // The id is an expression too: -1 | 0 keeps all bits set and stays -1.
    EXPECT_EQ(d.controls[1].id, -1);
    EXPECT_EQ(d.controls[1].x, -5);
    // The minus sign works on a parenthesised value as well as on a plain number.
    EXPECT_EQ(d.controls[1].y, -6);
    // The value after the height is an optional style, which is added to the defaults and does not
    // replace them.
    EXPECT_EQ(d.controls[1].style, kChild | BS_PUSHBUTTON | WS_TABSTOP);
}

// The headers the scripts of these tests include.
const char *TestHeader(const char *name) {
    static const struct {
        const char *name, *text;
    } headers[] = {
        {"Ids.h",
         "// SPDX-License-Identifier: MIT\n#pragma once\n\n#define ID_NAME 16  // a field\n"
         "#define ID_LIST (ID_NAME | 0x20)\n#define CMD_OPEN 2\n"},
        {"Code.h", "#pragma once\n#define ID_NAME 16\nenum { kName = 16 }\n"},
        {"Nested.h", "#include \"Ids.h\"\n"},
        {"Unknown.h", "\n\n#define ID_X ID_NOPE\n"},
        {"Comment.h", "#define ID_X 1\n/* never closed\n"},
    };
    for (const auto &h : headers)
        if (std::strcmp(h.name, name) == 0) return h.text;
    // Null means that there is no such header, which the parser turns into an error on the line of
    // the #include.
    return nullptr;
}

// Names given by #define, in the script or in a header it includes (as
// the program's scripts share their ids with its C++ code), stand for
// their numbers wherever a number may; defining one again with the same
// value, or including a header twice, changes nothing.
TEST(ResourceScript, DefinedNamesFromTheScriptAndItsHeaders) {
    // Ids.h gives ID_NAME, ID_LIST and CMD_OPEN; the script adds two names of its own, one
    // computed from both sources. The second #include and the repeated ID_NAME give equal values
    // and so must be accepted.
    const std::string script = R"rc(
        #include "Ids.h"
        #define CMD_SAVE 3
        #define CMD_BOTH (CMD_OPEN | CMD_SAVE)
        #include "Ids.h"
        #define ID_NAME 16
        M MENU BEGIN POPUP "&File" BEGIN
            MENUITEM "&Open", CMD_OPEN
            MENUITEM "&Save", CMD_SAVE
            MENUITEM "Both", CMD_BOTH
        END END
        A ACCELERATORS BEGIN VK_F3, CMD_SAVE, VIRTKEY END
        D DIALOG 1, 2, 3, 4 BEGIN
            EDITTEXT ID_NAME, 2, 18, 100, 12
            LISTBOX ID_LIST, 2, 54, 70, 78
        END
    )rc";
    ResourceSet set;
    std::string error;
    // Parse passes no header function, so this test calls the parser itself and hands it
    // TestHeader.
    ASSERT_TRUE(ParseResourceScript(script, &set, &error, TestHeader)) << error;
    const auto &items = set.menus.at(0).items.at(0).popup;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, 2);
    EXPECT_EQ(items[1].id, 3);
    // CMD_BOTH is 2 | 3, which is 3, the same id as the item before; two items may share an id.
    EXPECT_EQ(items[2].id, 3);
    EXPECT_EQ(set.accelerators.at(0).entries.at(0).command, 3);
    EXPECT_EQ(set.dialogs.at(0).controls.at(0).id, 16);
    // ID_LIST is ID_NAME | 0x20, so 0x10 | 0x20 gives 0x30.
    EXPECT_EQ(set.dialogs.at(0).controls.at(1).id, 0x30);
    // A name is known from its #define on, and only in its own script.
    EXPECT_FALSE(
        ParseResourceScript("M MENU BEGIN POPUP \"A\" BEGIN MENUITEM \"x\", CMD_OPEN "
                            "END END",
                            &set, &error, TestHeader));
    // This script does not include Ids.h, so the names from the earlier parse must be gone even
    // though the same set and header function are passed.
    EXPECT_EQ(error, "line 1: unknown constant 'CMD_OPEN'");
}

TEST(ResourceScript, UnicodeTextBecomesAnsi) {
    // The bytes C3 A9 are the UTF-8 form of one character, stored as the single byte E9, and E2 82
    // AC is the euro sign, which is 0x80 in Windows-1252. The literal is split by spaces so that
    // each hexadecimal escape ends where it should.
    ResourceSet set = Parse("D DIALOG 0, 0, 1, 1 CAPTION \"Caf\xc3\xa9 \xe2\x82\xac\" BEGIN END");
    EXPECT_EQ(set.dialogs.at(0).caption, "Caf\xe9 \x80");
}

TEST(ResourceScript, IconPixelsFromPaletteRows) {
    ResourceSet set = Parse(R"rc(
        Tiny ICON 3, 2
        BEGIN
            PALETTE "r" = 0xFF0000, "g" = 0x00FF00
            PALETTE "#" = 0x123456
            "r.g"
            "#r."
        END
    )rc");
    ASSERT_EQ(set.icons.size(), 1u);
    const win::IconTemplate &icon = set.icons[0];
    EXPECT_EQ(icon.width, 3);
    EXPECT_EQ(icon.height, 2);
    // Pixels run along each row from the top, so the pixel at column x of row y is at y * 3 + x:
    // the "#" that opens the second row lands at index 3.
    const std::vector<uint32_t> pixels{0xFF0000, 0, 0x00FF00, 0x123456, 0xFF0000, 0};
    // A dot is transparent and has the colour 0, which is also a valid black, so this separate
    // flag has to tell the two apart.
    const std::vector<bool> clear{false, true, false, false, false, true};
    EXPECT_EQ(icon.pixels, pixels);
    EXPECT_EQ(icon.transparent, clear);
}

TEST(ResourceScript, TheProgramsIconScriptParses) {
    std::string path = std::string(__FILE__);
    // The script is read from the source tree at run time. The path is cut at the last "/tests/"
    // in __FILE__, so the compiler must be given a path that contains it; otherwise the whole path
    // is kept and opening the file fails below.
    path = path.substr(0, path.rfind("/tests/")) + "/editor/resources/EditIcon.rc";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    ResourceSet set = Parse(text.str());
    ASSERT_EQ(set.icons.size(), 1u);
    EXPECT_EQ(set.icons[0].name, "Edit");
    EXPECT_EQ(set.icons[0].width, 32);
    EXPECT_EQ(set.icons[0].height, 32);
}

// One script that must be refused, with the place and the wording of its error.
struct Broken {
    const char *script;
    // Counted from 1 in the script itself. For an error inside a header this is the line of the
    // #include, and the header's own line appears in the message.
    int line;
    // A part of the message, long enough to tell this failure from the others.
    const char *says;
};

TEST(ResourceScript, BrokenScriptsFailNamingTheLine) {
    const Broken cases[] = {
        {"M MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n    MENUITEM \"x\" 1\n  END\nEND", 5,
         "expected ',' after the item's text, found the number 1"},
        {"M MENU\nBEGIN\n  POPUP \"A\"\n  BEGIN\n", 5, "is not closed: END is missing"},
        {"M MENU\nBEGIN\n  MENUITEM \"x\", 1\nEND", 3, "POPUP or END in the menu bar"},
        {"M MENU BEGIN POPUP \"A\" BEGIN\n POPUP \"B\" BEGIN END END END", 2, "not another POPUP"},
        {"M MENU BEGIN POPUP \"A\" BEGIN\n MENUITEM \"x\", 1,\n BOLD\n END END", 3,
         "GRAYED, INACTIVE or CHECKED"},
        {"M MENU BEGIN POPUP \"A\" BEGIN MENUITEM \"x\", 70000 END END", 1, "out of range"},
        {"\n\nA ACCELERATORS BEGIN VK_F33, 1 END", 3, "unknown constant 'VK_F33'"},
        {"A ACCELERATORS BEGIN\n \"F3\", 1\nEND", 2, "one letter or digit"},
        {"A ACCELERATORS BEGIN\n VK_F3, 1, VIRTKEY,\n META\nEND", 3,
         "VIRTKEY, SHIFT, CONTROL, ALT"},
        {"A ACCELERATORS BEGIN\n VK_F3, 1, ASCII\nEND", 2, "only virtual-key entries"},
        {"D DIALOG 1, 2, 3\nBEGIN END", 2, "',' after the dialog's width, found 'BEGIN'"},
        {"D DIALOG 1, 2, 3, 4\nFONT 8, \"x\"\nBEGIN END", 2, "STYLE, CAPTION or BEGIN"},
        {"D DIALOG 1, 2, 3, 4\nBEGIN\n  BUTTON \"x\", 1, 2, 3, 4, 5\nEND", 3,
         "a control statement"},
        {"D DIALOG 1, 2, 3, 4\nBEGIN\n  LTEXT \"x\", 1, 2, 3, 4\nEND", 4,
         "',' after the control's width"},
        {"D DIALOG 1, 2, 3, 4 BEGIN\n CONTROL \"x\", 1, \"button\", WS_NOPE, 1, 2, 3, 4\nEND", 2,
         "unknown constant 'WS_NOPE'"},
        {"D DIALOG 1, 2, 3, 4 BEGIN\n CONTROL \"x\", 1, \"\", 0, 1, 2, 3, 4\nEND", 2,
         "class is empty"},
        {"D DIALOG 1, 2, 40000, 4 BEGIN END", 1, "the dialog's width 40000 is out of range"},
        {"D DIALOG 1, 2, 3, 4 STYLE (((((((((((((((((((1))))))))))))))))))) BEGIN END", 1,
         "nested too deeply"},
        {"D DIALOG 1, 2, 3, NOT 4 BEGIN END", 1, "NOT belongs in a style"},
        {"D DIALOG 1, 2, 3, 4 STYLE (WS_POPUP BEGIN END", 1, "')' to close"},
        {"I ICON 2, 2\nBEGIN\n PALETTE \"k\" = 0\n \"kk\"\n \"k\"\nEND", 5, "row 2 has 1 pixels"},
        {"I ICON 2, 2\nBEGIN\n PALETTE \"k\" = 0\n \"kq\"\n \"kk\"\nEND", 4, "uses 'q'"},
        {"I ICON 2, 2\nBEGIN\n PALETTE \"k\" = 0\n \"kk\"\nEND", 5, "has 1 rows; its height is 2"},
        {"I ICON 1, 1 BEGIN\n \"k\"\n \"k\"\nEND", 2, "uses 'k'"},
        {"I ICON 1, 1 BEGIN PALETTE \"k\" = 0\n \"k\"\n \"k\"\nEND", 3,
         "more rows than its height"},
        {"I ICON 1, 1 BEGIN\n PALETTE \".\" = 0\n END", 2, "transparent pixel"},
        {"I ICON 1, 1 BEGIN\n PALETTE \"k\" = 0x1000000\n END", 2,
         "the colour 16777216 is out of range"},
        {"I ICON 0, 1 BEGIN END", 1, "the icon's width 0 is out of range"},
        {"X TOOLBAR BEGIN END", 1, "MENU, ACCELERATORS, DIALOG or ICON after the name 'X'"},
        {"M MENU BEGIN END\nm MENU BEGIN END", 2, "a second menu resource named 'm'"},
        {"\"\" MENU BEGIN END", 1, "name cannot be empty"},
        {", MENU BEGIN END", 1, "the name of a resource, found ','"},
        {"M MENU BEGIN\n/* never\nclosed", 2, "never closed"},
        {"D DIALOG 1, 2, 3, 4 CAPTION \"open\nBEGIN END", 1,
         "not closed before the end of its line"},
        {"D DIALOG 1, 2, 3, 4 CAPTION \"\\q\" BEGIN END", 1, "unknown escape '\\q'"},
        {"D DIALOG 1, 2, 3, 4 CAPTION \"\\x4\" BEGIN END", 1, "two hexadecimal digits"},
        {"D DIALOG 1, 2, 3, 0x BEGIN END", 1, "must be followed by hexadecimal digits"},
        {"D DIALOG 1, 2, 3, 12ab BEGIN END", 1, "malformed number '12a'"},
        {"D DIALOG 1, 2, 3, 4294967296 BEGIN END", 1, "does not fit in 32 bits"},
        {"\n\nM MENU @", 3, "unexpected character '@'"},
        {"\n#define\nM MENU BEGIN END", 2, "the name to define on the line of the '#', found 'M'"},
        {"#define 5 5", 1, "expected the name to define, found the number 5"},
        {"#define ID_A\nM MENU BEGIN END", 1, "#define ID_A has no value"},
        {"#define ID_A 1 |\n 2", 2, "the value of ID_A runs past its line"},
        {"#define ID_A 0x100000000", 1, "does not fit in 32 bits"},
        {"#define ID_A ID_B", 1, "unknown constant 'ID_B'"},
        {"#define IDOK 3", 1, "'IDOK' is a constant of the platform and cannot be defined"},
        {"#define ID_A 1\n#define ID_A 2", 2, "'ID_A' is defined as 1 already, here as 2"},
        {"M MENU BEGIN POPUP \"A\" BEGIN MENUITEM \"x\", ID_A END END\n#define ID_A 1", 1,
         "unknown constant 'ID_A'"},
        {"\n#undef ID_A", 2, "unknown directive '#undef' (known: #define, #include, #pragma once)"},
        {"#pragma pack", 1, "unknown directive '#pragma'"},
        {"# 5", 1, "expected define, include or pragma after '#', found the number 5"},
        {"#", 1, "after '#', found the end of the script"},
        {"#include Ids", 1, "the header's name in double quotes, found 'Ids'"},
        {"\n#include \"Missing.h\"", 2, "there is no header \"Missing.h\" to include"},
        {"\n\n#include \"Code.h\"", 3,
         "in \"Code.h\", line 3: expected a #define (a header only defines names), found 'enum'"},
        {"#include \"Nested.h\"", 1, "in \"Nested.h\", line 1: a header cannot include another"},
        {"#include \"Unknown.h\"", 1, "in \"Unknown.h\", line 3: unknown constant 'ID_NOPE'"},
        {"#include \"Comment.h\"", 1, "in \"Comment.h\", line 2: a comment opened with /*"},
        {"#define ID_NAME 17\n#include \"Ids.h\"", 2,
         "in \"Ids.h\", line 4: 'ID_NAME' is defined as 17 already, here as 16"},
        {"D DIALOG 1, 2, 3, 4 BEGIN\n #define ID_A 1\nEND", 2, "a control statement"},
    };
    for (const Broken &c : cases) {
        SCOPED_TRACE(c.script);
        ResourceSet set;
        set.menus.resize(1);  // must come back empty
        std::string error;
        EXPECT_FALSE(ParseResourceScript(c.script, &set, &error, TestHeader));
        EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Resources read before the error must not remain either: in the case with menus M and m,
        // the first one is complete when the second is refused.
        EXPECT_TRUE(set.menus.empty() && set.dialogs.empty() && set.icons.empty());
    }
}

// Every cut of a good script either parses or fails with the line it
// stopped on; none may crash (the sanitizer build watches the reads).
TEST(ResourceScript, EveryPrefixOfAGoodScriptParsesOrFailsCleanly) {
    const std::string script = R"rc(
        // Every kind of statement, once.
        #define ID_NAME 16
        M MENU { POPUP "&File" { MENUITEM "&Open\tF3", 2, GRAYED
                 MENUITEM SEPARATOR } }
        A ACCELERATORS BEGIN VK_F3, 2, VIRTKEY, SHIFT
            "A", 3, CONTROL END
        /* a dialog */ 7 DIALOG 10, 10, -148, 0x8C
        STYLE WS_POPUP | (WS_DLGFRAME | NOT WS_BORDER) CAPTION "Open \"it\"\x41"
        BEGIN
            CONTROL "x", IDOK, "button", BS_DEFPUSHBUTTON | WS_TABSTOP, 64, 60, 32, 14
            LTEXT "Open File &Name:", -1, 2, 4, 76, 10, WS_GROUP
            ICON "Edit", -1, 8, 8, 0, 0, WS_GROUP
            EDITTEXT ID_NAME, 2, 18, 100, 12
        END
        I ICON 2, 1 BEGIN PALETTE "k" = 0, "w" = 0xFFFFFF "kw" END
    )rc";
    ResourceSet set;
    std::string error;
    // The whole script has to parse first; otherwise every cut could fail for one early mistake
    // and the loop would test little.
    ASSERT_TRUE(ParseResourceScript(script, &set, &error)) << error;
    for (size_t n = 0; n < script.size(); ++n) {
        // The cut is a string of its own, so a read beyond its end does not quietly find the rest
        // of the script.
        std::string prefix = script.substr(0, n);
        // The last line counts even when nothing follows its line break, so four line breaks make
        // five lines.
        int lines = 1 + static_cast<int>(std::count(prefix.begin(), prefix.end(), '\n'));
        // A cut may leave a complete script, for example one that loses only the spaces after the
        // last END, so success is accepted.
        if (ParseResourceScript(prefix, &set, &error)) continue;
        int line = 0;
        ASSERT_EQ(std::sscanf(error.c_str(), "line %d:", &line), 1) << error;
        ASSERT_GE(line, 1) << error;
        // Text that ends too early may be reported on its last line at most, never on a line
        // beyond the cut.
        ASSERT_LE(line, lines) << error;
    }
}

}  // namespace
