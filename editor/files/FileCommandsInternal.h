// What the file commands share: keeping and giving back the document's
// file identity, writing a run of lines to the chosen file, and the
// reports of files that could not be read or written.
#pragma once
#include "files/TextFile.h"
#include "win/win.h"

struct FileIdentity {
    char name[OFS_MAXPATHNAME];
    OFSTRUCT record;
};

void KeepIdentity(FileIdentity *kept);
void GiveBackIdentity(const FileIdentity *kept);

// The path of the file fileInfo names (fileName when it names none).
LPCSTR ChosenPath(void);

// Writes the lines strictly between upper and lower to the chosen file
// with the document's line end; FALSE, reported, when they were not all
// written (the old file is then whole).
BOOL WriteChosenFile(HANDLE upper, HANDLE lower);

// Tells the user why the file at path was not read (nothing for a memory
// shortage, which the reader has already reported).
void ReportReadFailure(TextFileResult result, LPCSTR path);
