// SPDX-License-Identifier: MIT
// The numbers of the commands, read by the code (frame/Commands.h) and by
// the menu and the accelerator table of Edit.rc, which name them. The
// numbers are those of the menu as it has always been: keep them. Only
// #define lines go here, as the resource scripts read this header too.
#pragma once

#define CMD_NEW 1
#define CMD_OPEN 2
#define CMD_SAVE 3
#define CMD_SAVE_AS 4
#define CMD_BLOCK_LOAD 5
#define CMD_BLOCK_SAVE 6
#define CMD_PRINT 7
#define CMD_EXIT 8
#define CMD_ABOUT 9
#define CMD_UNDO 20
#define CMD_CUT 21
#define CMD_COPY 22
#define CMD_PASTE 23
#define CMD_MOVE 24
#define CMD_DUPLICATE 25
#define CMD_DESELECT 26
#define CMD_SELECT_ALL 27  // Ctrl+A; no menu item
#define CMD_REDO 28
#define CMD_FIND 40
#define CMD_NEXT 41
#define CMD_CHANGE 42
#define CMD_GOTO_LINE 60
#define CMD_OVERWRITE 63
#define CMD_AUTO_INDENT 64
#define CMD_EDIT_SETTINGS 70
#define CMD_COLORS 71
