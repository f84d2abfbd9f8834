// SPDX-License-Identifier: MIT
#include "ProgramScripts.h"

namespace testsupport {

const char kProgramMenuScript[] = R"rc(
Edit MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&New", 1
        MENUITEM "&Open...\tShft+F3", 2
        MENUITEM "&Save\tF3", 3
        MENUITEM "Save &As...\tCtrl+F3", 4
        MENUITEM "&Print...", 7
        MENUITEM SEPARATOR
        MENUITEM "Block &Load...\tShft+F2", 5
        MENUITEM "Block Sa&ve...\tCtrl+F2", 6
        MENUITEM SEPARATOR
        MENUITEM "E&xit", 8
        MENUITEM "A&bout Edit...", 9
    END
    POPUP "&Edit"
    BEGIN
        MENUITEM "&Undo\tAlt+BkSpc", 20
        MENUITEM SEPARATOR
        MENUITEM "Cu&t\tDel", 21
        MENUITEM "&Copy\tCtrl+Ins", 22
        MENUITEM "&Paste\tShft+Ins", 23
        MENUITEM SEPARATOR
        MENUITEM "&Duplicate\tF9", 25
        MENUITEM "&Move\tF10", 24
        MENUITEM SEPARATOR
        MENUITEM "De&select\tShft+Del", 26
    END
    POPUP "&Search"
    BEGIN
        MENUITEM "&Find...\tF5", 40
        MENUITEM "&Change...\tShft+F5", 42
        MENUITEM "&Next\tCtrl+F5", 41
    END
    POPUP "&Cursor"
    BEGIN
        MENUITEM "&Goto Line...\tF8", 60
        MENUITEM "&Overwrite\tIns", 63
        MENUITEM "&AutoIndent\tShft+F8", 64
    END
    POPUP "&Install"
    BEGIN
        MENUITEM "&Edit Settings...", 70
        MENUITEM "&Colors...", 71
    END
END

EditAccelerators ACCELERATORS
BEGIN
    VK_F3, 2, VIRTKEY, SHIFT
    VK_F3, 3, VIRTKEY
    VK_F3, 4, VIRTKEY, CONTROL
    VK_F2, 5, VIRTKEY, SHIFT
    VK_F2, 6, VIRTKEY, CONTROL
    VK_BACK, 20, VIRTKEY, CONTROL
    VK_DELETE, 21, VIRTKEY
    VK_INSERT, 22, VIRTKEY, CONTROL
    VK_INSERT, 23, VIRTKEY, SHIFT
    VK_DELETE, 26, VIRTKEY, SHIFT
    VK_F9, 25, VIRTKEY
    VK_F10, 24, VIRTKEY
    VK_F5, 40, VIRTKEY
    VK_F5, 42, VIRTKEY, SHIFT
    VK_F5, 41, VIRTKEY, CONTROL
    VK_F8, 60, VIRTKEY
    VK_F8, 64, VIRTKEY, SHIFT
END
)rc";

// Control numbers are shared between related dialogs: FileOpen and FileSave both use 16 for the
// edit field and 17 for a text, and FIND and CHANGE share 401, 403 and 404, with 402 only in
// CHANGE. Labels use -1, which is not unique, so a control that code must address needs its own
// number. In Setup the first radio button of each pair has WS_GROUP, which separates 421 and 422
// from 423 and 424, and those from 425 and 426. In Color, 431 to 433 lie below "Foreground" and
// 434 to 436 below "Background", both in the order red, green, blue.
const char kProgramDialogScript[] = R"rc(
AboutBox DIALOG 20, 20, 160, 80
STYLE WS_POPUP | WS_DLGFRAME
BEGIN
    CTEXT "Tamsa Edit", -1, 0, 12, 160, 8
    ICON "Edit", -1, 8, 8
    CTEXT "a Windows Text Editor", -1, 0, 36, 160, 8
    DEFPUSHBUTTON "OK", IDOK, 64, 60, 32, 14
END

FileOpen DIALOG 10, 10, 148, 140
STYLE WS_POPUP | WS_DLGFRAME
BEGIN
    LTEXT "Open File &Name:", -1, 2, 4, 76, 10, WS_GROUP
    EDITTEXT 16, 2, 18, 100, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL
    LTEXT "&Files in", -1, 2, 40, 38, 10, WS_GROUP
    LTEXT "", 17, 44, 40, 98, 12, WS_GROUP
    LISTBOX 18, 2, 54, 70, 78, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT
    DEFPUSHBUTTON "&Open", IDOK, 88, 62, 50, 14, WS_GROUP | WS_TABSTOP
    PUSHBUTTON "Cancel", IDCANCEL, 88, 87, 50, 14, WS_GROUP | WS_TABSTOP
END

FileSave DIALOG 10, 10, 180, 54
STYLE WS_POPUP | WS_DLGFRAME
BEGIN
    LTEXT "Save File &Name As:", -1, 6, 5, 84, 12, WS_GROUP
    LTEXT "", 17, 90, 4, 78, 12, WS_GROUP
    EDITTEXT 16, 6, 20, 104, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL
    DEFPUSHBUTTON "&OK", IDOK, 124, 20, 50, 14, WS_GROUP | WS_TABSTOP
    PUSHBUTTON "Cancel", IDCANCEL, 124, 36, 50, 14, WS_GROUP | WS_TABSTOP
END

FIND DIALOG 9, 17, 136, 69
STYLE WS_POPUP | WS_DLGFRAME
BEGIN
    LTEXT "Find:", -1, 6, 4, 60, 8
    EDITTEXT 401, 6, 16, 120, 12, WS_BORDER | ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP
    CHECKBOX "Global", 403, 14, 32, 48, 12, WS_GROUP | WS_TABSTOP
    CHECKBOX "Ignore Case", 404, 64, 32, 62, 12, WS_TABSTOP
    DEFPUSHBUTTON "OK", IDOK, 22, 48, 32, 14, WS_GROUP | WS_TABSTOP
    PUSHBUTTON "Cancel", IDCANCEL, 74, 48, 34, 14, WS_TABSTOP
END

CHANGE DIALOG 9, 17, 136, 120
STYLE WS_POPUP | WS_DLGFRAME
BEGIN
    LTEXT "Find:", -1, 6, 4, 60, 8
    EDITTEXT 401, 6, 16, 120, 12, WS_BORDER | ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP
    LTEXT "Change To:", -1, 6, 32, 60, 8
    EDITTEXT 402, 6, 44, 120, 12, WS_BORDER | ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP
    CHECKBOX "Global", 403, 14, 64, 48, 12, WS_GROUP | WS_TABSTOP
    CHECKBOX "Ignore Case", 404, 64, 64, 62, 12, WS_TABSTOP
    DEFPUSHBUTTON "OK", IDOK, 22, 84, 32, 14, WS_GROUP | WS_TABSTOP
    PUSHBUTTON "Cancel", IDCANCEL, 74, 84, 34, 14, WS_TABSTOP
END

GotoBox DIALOG 13, 17, 54, 30
STYLE WS_POPUP | WS_DLGFRAME
BEGIN
    EDITTEXT 411, 4, 12, 28, 12, WS_BORDER | WS_TABSTOP
    LTEXT "Goto Line:", -1, 5, 1, 46, 8
END

Setup DIALOG 20, 19, 178, 104
STYLE WS_POPUP | WS_DLGFRAME
BEGIN
    CTEXT "Edit Settings", -1, 48, 6, 76, 10, WS_GROUP
    LTEXT "Default Mode:", -1, 6, 22, 52, 8, WS_GROUP
    RADIOBUTTON "Overwrite", 421, 68, 20, 50, 12, WS_GROUP | WS_TABSTOP
    RADIOBUTTON "Insert", 422, 120, 20, 40, 10
    LTEXT "Tab Expansion:", -1, 6, 38, 58, 8
    RADIOBUTTON "Spaces", 423, 68, 36, 50, 12, WS_GROUP | WS_TABSTOP
    RADIOBUTTON "Tabs", 424, 120, 36, 28, 12
    LTEXT "Ident Style:", -1, 6, 54, 58, 8
    RADIOBUTTON "Off", 425, 68, 52, 50, 12, WS_GROUP | WS_TABSTOP
    RADIOBUTTON "Auto", 426, 120, 52, 50, 12
    DEFPUSHBUTTON "OK", IDOK, 38, 84, 32, 14, WS_GROUP | WS_TABSTOP
    PUSHBUTTON "Cancel", IDCANCEL, 100, 84, 32, 14, WS_TABSTOP
END

Color DIALOG 3, 23, 140, 150
STYLE WS_POPUP | WS_DLGFRAME
BEGIN
    SCROLLBAR 431, 25, 35, 93, 9, WS_GROUP
    SCROLLBAR 432, 25, 45, 93, 9
    SCROLLBAR 433, 25, 55, 93, 9
    SCROLLBAR 434, 25, 85, 93, 9
    SCROLLBAR 435, 25, 95, 93, 9
    SCROLLBAR 436, 25, 105, 93, 9
    RTEXT "Red", -1, 0, 36, 22, 8
    RTEXT "Green", -1, 0, 46, 22, 8
    RTEXT "Blue", -1, 0, 56, 22, 8
    RTEXT "Red", -1, 0, 86, 22, 8
    RTEXT "Green", -1, 0, 96, 22, 8
    RTEXT "Blue", -1, 0, 106, 22, 8
    CONTROL "", 437, "static", SS_USERITEM, 32, 6, 74, 10
    CONTROL "", 438, "static", SS_USERITEM, 4, 2, 130, 17
    LTEXT "Foreground", -1, 52, 22, 42, 8
    LTEXT "Background", -1, 50, 72, 42, 8
    DEFPUSHBUTTON "OK", IDOK, 30, 126, 32, 14
    PUSHBUTTON "Cancel", IDCANCEL, 82, 126, 32, 14
END

PRINT DIALOG 20, 20, 160, 42
STYLE WS_POPUP | WS_DLGFRAME
BEGIN
    LTEXT "Printing:  ", -1, 2, 4, 40, 8
    LTEXT "", 20, 43, 4, 80, 8
    DEFPUSHBUTTON "Cancel", IDCANCEL, 64, 20, 32, 14, WS_GROUP | WS_TABSTOP
END
)rc";

}  // namespace testsupport
