// SPDX-License-Identifier: MIT
// What the file commands share: keeping and giving back the document's
// file identity, examining the chosen file against the room the document
// has, writing a run of lines to the chosen file, and the reports of files
// that could not be read or written.
#pragma once
#include "files/TextFile.h"
#include "win/win.h"

struct FileIdentity {
    char name[OFS_MAXPATHNAME];
    OFSTRUCT record;
};

void KeepIdentity(FileIdentity *kept);
void GiveBackIdentity(const FileIdentity *kept);

// The name to open the chosen file by: NULL, the path in fileInfo (in the
// host's bytes), or fileName when fileInfo names no file.
LPCSTR ChosenName(void);
// The chosen file's full path in the ANSI character set, for messages.
LPCSTR ChosenPathText(void);

// The room a file's lines have: beside the document's lines (Block Load),
// or, `replacing`, in the document's place, its lines' handles and bytes
// counted as free (Open discards the document before it reads).
TextFileRoom RoomForFile(BOOL replacing);

// Whether the chosen file can be read whole within the room; if not, the
// reason is reported (memory: "Out of Memory") and FALSE returned.
// info->lfLines is the line end to read it with.
BOOL ExamineChosenFile(const TextFileRoom *room, TextFileInfo *info);

// Writes the lines strictly between upper and lower to the chosen file
// with the line end *lfLines names (1: LF); FALSE, reported, when they
// were not all written (the old file is then whole). Lines that LF ends
// would change are written with CR LF, *lfLines becoming 0, and the user
// is told.
BOOL WriteChosenFile(HANDLE upper, HANDLE lower, SHORT *lfLines);

// Records the stamp of the document's file as it is now (none when it has
// no file or the file cannot be looked at).
void StampDocumentFile(void);
// TRUE when the document's file may be written: it is the file the
// document last read or wrote, or it is gone, or the user agrees to
// replace what another program has made of it since.
BOOL MayReplaceDocumentFile(void);

// Tells the user why the file at path (ANSI text) was not read (nothing for a memory
// shortage, which the reader has already reported).
void ReportReadFailure(TextFileResult result, LPCSTR path);
