// SPDX-License-Identifier: MIT
// The ids of the dialogs' controls, read by the dialog scripts of this
// folder and by the dialog procedures. OK and Cancel are the platform's
// IDOK and IDCANCEL; static texts nobody refers to are -1. Only #define
// lines go here, as the resource scripts read this header too.
#pragma once

// FileOpen and FileSave (files/)
#define ID_FILE_NAME 16       // the name field
#define ID_FILE_DIRECTORY 17  // the current directory
#define ID_FILE_LIST 18       // FileOpen: the files, directories and pseudo-drives

// PRINT (print/)
#define ID_PRINT_NAME 20  // beside "Printing:  ": the document's name

// FIND and CHANGE (search/)
#define ID_FIND_TEXT 401
#define ID_CHANGE_TEXT 402  // CHANGE: the replacement
#define ID_GLOBAL 403       // "Global": from the top of the document
#define ID_IGNORE_CASE 404
#define ID_CHANGE_ALL 405  // CHANGE: "Change All", which ends the dialog with this id

// GotoBox (search/): the line number's field
#define ID_LINE_NUMBER 411

// Setup (settings/): three pairs of radio buttons
#define ID_OVERWRITE 421
#define ID_INSERT 422
#define ID_SPACES 423
#define ID_TABS 424
#define ID_INDENT_OFF 425
#define ID_INDENT_AUTO 426

// Color (settings/): the scroll bars of the text's red, green and blue and
// the background's, in this order, and the two empty places the procedure
// draws its sample over
#define ID_TEXT_RED 431
#define ID_TEXT_GREEN 432
#define ID_TEXT_BLUE 433
#define ID_BACK_RED 434
#define ID_BACK_GREEN 435
#define ID_BACK_BLUE 436
#define ID_SAMPLE_TITLE 437
#define ID_SAMPLE 438
