// SPDX-License-Identifier: MIT
// Text files read into and written from runs of the line list.
//
// Sections: results; the line-end rule; room; examining a file; reading;
// writing.
//
// The line-end rule. A file that holds at least one CR LF pair is a file of
// CR LF lines: each CR LF pair ends a line, and a CR or an LF standing alone
// is an ordinary character of its line (the bytes 61 0A 62 0D 0A are the one
// line a, LF, b). A file that holds LF bytes but not one CR LF pair is a file
// of LF lines: each LF ends a line (a CR is then an ordinary character). Text
// after the last line end is a last line. A file without any line end is one
// line, or no line when it is empty. The writer ends every line with the line
// end it is given, so a file read and written back unchanged gives the same
// bytes, except that a last line without a line end gains one, unless that
// would change how the file reads (an LF after a last line ending in CR).
// Lines that did not come from such a file (pasted, typed) are written so
// that they read back the same: with CR LF ends where LF ends would not
// keep them.
//
// Limits. A line holds at most kMaxFileLineChars characters (its length is a
// 16-bit count). A document holds at most 32,767 lines (its 16-bit count),
// and no more than the memory layer has handles for: each line takes two
// (its node and its text), so of the 65,535 handles, less the two
// sentinels' and the reading buffer's, 32,766 lines can be had at best. A
// file beyond either limit is refused as a whole. NUL bytes cannot be held in a line (a line ends at its
// NUL), so a file holding one is refused too: reading it would lose
// everything after each NUL.
#pragma once
#include <cstdint>

#include "win/win.h"

struct LineRun;

// Names. Each routine opens `name` (in the ANSI character set, as typed),
// or, when name is NULL, the file whose full path the record already holds
// in the host's own bytes (record->szPathName, as the file dialogs and
// OpenFile leave it), so a file is reached even when its name has
// characters the ANSI set lacks.

// --- results --------------------------------------------------------------

enum TextFileResult {
    TEXTFILE_OK = 0,
    TEXTFILE_CANNOT_OPEN,     // OpenFile failed; record->nErrCode holds the reason
    TEXTFILE_NO_MEMORY,       // "Out of Memory" was shown; see FileRead for what was linked
    TEXTFILE_READ_ERROR,      // a read of the file failed part way
    TEXTFILE_HAS_NUL,         // the file holds a NUL byte
    TEXTFILE_TOO_MANY_LINES,  // more lines than the caller has room for
    TEXTFILE_LINE_TOO_LONG,   // a line longer than kMaxFileLineChars
    TEXTFILE_WRITE_FAILED,    // a write or the completing close failed; the old file is whole
    TEXTFILE_LINE_HOLDS_END,  // a line holds a CR LF pair, which would end it: nothing written
};

enum { kMaxFileLineChars = 32767, kMaxDocumentLines = 32767 };

// The reader's buffer: reads of kReadChunk bytes (the most _lread takes,
// in whole pages) behind the start of a line carried over from the chunk
// before. A read that large goes straight from the host into the buffer
// (no copy through the file layer's read-ahead), and a chunk is longer than
// any line with its CR LF pair. Reads go to page-aligned addresses, where
// the host copies at full speed (into others up to a fifth slower): the
// carried bytes end at a page boundary, and a reading buffer's block
// (kReadBlock bytes) has kReadAlign bytes more than the buffer, which starts
// at its first aligned byte. The examination reads kExamineChunk bytes at a
// time into a block of kExamineBlock bytes.
enum {
    kReadAlign = 4096,
    kReadChunk = 61440,
    kReadBuffer = kReadChunk + int(kMaxFileLineChars) + 1 + kReadAlign,  // a line's start, a read
    kReadBlock = kReadBuffer + kReadAlign,
    kExamineChunk = 32768,
    kExamineBlock = kExamineChunk + kReadAlign,
};
inline char *AlignedReadBuffer(void *block) {
    uintptr_t address = reinterpret_cast<uintptr_t>(block);
    return reinterpret_cast<char *>((address + kReadAlign - 1) & ~uintptr_t(kReadAlign - 1));
}

// What a read, an examination or a write found.
struct TextFileInfo {
    TextFileResult result;
    SHORT lines;    // lines the file holds (examining), lines linked (reading), see FileWrite
    SHORT lfLines;  // 1: a file of LF lines, to be written back with LF (writing: written so)
    SHORT linked;   // reading: 1 when the run between upper and lower was replaced
    SHORT kind;     // examining: the kind of its text (below)
};

// The kinds of text a file holds (files/TextFileUtf8.h): bytes, each an
// ANSI character; UTF-8 of ANSI characters, read as ANSI text and written
// back as UTF-8; UTF-8 with characters the ANSI set lacks, read and
// written byte for byte, into which typed and pasted characters go as
// UTF-8.
enum { TEXT_BYTES = 0, TEXT_UTF8 = 1, TEXT_RAW_UTF8 = 2 };

// The form a file's text is read and written in, as the examination finds
// it: TEXTFORM_LF for a file of LF lines (else CR LF), TEXTFORM_UTF8 for
// UTF-8 text of ANSI characters (else the bytes as they are).
enum { TEXTFORM_LF = 1, TEXTFORM_UTF8 = 2 };
SHORT TextFormOf(const TextFileInfo *examined);

// --- room -------------------------------------------------------------------

// What a file's lines may use: how many lines the document can still take
// and the memory handles and bytes that will be free when FileRead runs
// (GlobalHandlesFree, GlobalBytesFree, plus what the caller frees first).
struct TextFileRoom {
    SHORT lines;
    DWORD handles;
    DWORD bytes;
};

// Room as the memory layer stands now, for at most maxLines lines.
TextFileRoom RoomNow(SHORT maxLines);

// --- examining a file ------------------------------------------------------

// Reads the whole file without building anything and says whether FileRead
// would take it within `room`: TRUE with info->result TEXTFILE_OK,
// info->lines, info->lfLines (the line end the whole file is read with) and
// info->kind when it would; FALSE with the reason otherwise (CANNOT_OPEN, READ_ERROR,
// HAS_NUL, LINE_TOO_LONG, TOO_MANY_LINES: more lines than room->lines or
// than room->handles can make, NO_MEMORY: more bytes than room->bytes, or
// no buffer for the examination; no message either way). Nothing of the
// document is touched, so a command can refuse a file before it discards
// the current document. The file may still change before it is read;
// FileRead checks again.
BOOL FileExamine(LPCSTR name, OFSTRUCT *record, const TextFileRoom *room, TextFileInfo *info);
// FileExamine of what an open file holds from its position on (the file
// stays open), judged with the line ends of `form` (TEXTFORM_LF or not), or
// with those the bytes choose when form < 0.
BOOL FileExamineFrom(int file, const TextFileRoom *room, SHORT form, TextFileInfo *info);

// --- reading -----------------------------------------------------------------

// Reads the file `name` (opened through `record`, which OpenFile fills; NULL:
// the record's path) in the form the examination found (TEXTFORM_LF: every
// LF ends a line, else only CR LF pairs do; TEXTFORM_UTF8: each line is
// turned from UTF-8 into ANSI text) and links its lines, as new compact lines in file order, between `upper` and
// `lower` (lower is reached from upper by
// next links; they may be adjacent). Whatever lay between them leaves the
// chain and is neither freed nor changed: the caller owns it.
//
// The lines are built apart from the list and linked in at the end, so a
// refused file changes nothing. Outcomes in info->result:
//   OK: every line is linked; info->lfLines tells the line end read with.
//   NO_MEMORY: the "Out of Memory" box was shown, owned by editor.frame.mainWindow.
//     When the reading buffer could not be had, nothing was linked. When a
//     line could not be had, the lines made before it are linked (the line
//     being made is given up) and the chain is closed before the box shows.
//   CANNOT_OPEN, READ_ERROR, HAS_NUL, TOO_MANY_LINES (more than maxLines
//     lines), LINE_TOO_LONG: nothing is linked, nothing changed, no message.
// info->linked is 1 when lines were linked (the run between upper and lower
// was replaced, perhaps by no line). Then editor.document.lineCount counts them (not
// those they replaced) and the cursor, which stands on upper or lower,
// moves to upper's new next (lower when the file gave no line) with its
// number, before any box shows; otherwise both are left. Returns the number
// of lines linked (also in info->lines).
SHORT FileRead(LPCSTR name, OFSTRUCT *record, HANDLE upper, HANDLE lower, SHORT maxLines,
               SHORT form, TextFileInfo *info);
// FileRead of what an open file holds from its position on; the file stays
// open.
SHORT FileReadFrom(int file, HANDLE upper, HANDLE lower, SHORT maxLines, SHORT form,
                   TextFileInfo *info);

// FileRead of the file from byte `offset` on (the start of a line).
SHORT FileReadAt(LPCSTR name, OFSTRUCT *record, DWORD offset, HANDLE upper, HANDLE lower,
                 SHORT maxLines, SHORT form, TextFileInfo *info);

// FileRead of a file whose form is not known yet, in one pass that also
// finds what FileExamine would find of it (info->lines, info->lfLines and
// info->kind), within `room` (room->lines the most lines), while the
// document it is to replace is still there. Its lines, made as FileRead
// makes them, stay apart in *run (zeroed by the caller), for the caller to
// link (LinkLineRunBetween) or free. When memory ran short beside the
// document, the lines from *restAt on (a line's start in the file) were
// only counted: the run holds fewer than info->lines, and the caller reads
// the rest (FileReadAt, in TextFormOf(info)) once it has freed the
// document; the whole file then fits the room as FileExamine judges it.
// TRUE with info->result TEXTFILE_OK then. FALSE when the file was not
// read so, with nothing left of it and no message: it is refused or cannot
// be read, or does not fit the room, or its first line end or its first
// characters beyond ASCII led the reading astray (a CR LF pair after a
// lone LF; text that is not UTF-8 of ANSI characters after a line that
// was; info->result TEXTFILE_OK then). The caller then examines the file
// and reads it with FileRead, as without this pass.
BOOL FileReadWhole(LPCSTR name, OFSTRUCT *record, const TextFileRoom *room, LineRun *run,
                   DWORD *restAt, TextFileInfo *info);

// --- writing -----------------------------------------------------------------

// Writes the lines strictly between `upper` and `lower`, in either form, each
// whole and followed by LF in the form TEXTFORM_LF, else by CR LF, and
// turned into UTF-8 in the form TEXTFORM_UTF8, so that the file reads back
// as exactly those lines (no line: an empty file). With LF, a last line
// ending in CR gets no line end: the LF would pair with it. Lines that LF
// ends would change (one holding an LF, or ending in CR before another
// line) have the whole file written with CR LF instead; info->lfLines
// tells the line end written. A line holding a CR LF pair fits neither:
// nothing is written (LINE_HOLDS_END, info->lines the number of lines
// before it). A file that does not exist is created. The new content
// replaces the old one only when every byte was written and the file layer
// completed the replacement; on any failure the old file is left whole.
// The line list is not changed. Returns 1 with info->result TEXTFILE_OK;
// 0 with CANNOT_OPEN (record->nErrCode says why), WRITE_FAILED or
// LINE_HOLDS_END. It needs no memory: with none to give, the lines go out
// through a small buffer of its own. info may be NULL.
SHORT FileWrite(LPCSTR name, OFSTRUCT *record, HANDLE upper, HANDLE lower, SHORT form,
                TextFileInfo *info);
// The form the lines strictly between upper and lower are written in so
// that they read back as the same lines: `form`, or CR LF in place of LF
// when a line needs it; -1 when a line fits neither, *refused then the
// number of lines before it.
SHORT FormKeepingLines(HANDLE upper, HANDLE lower, SHORT form, SHORT *refused);
// FileWrite's lines written in `form` as it is to an open file at its
// position, which stays open (its close is what completes it); TRUE when
// every byte was written. *written (may be NULL) is the number of bytes
// the lines gave.
BOOL FileWriteLines(int file, HANDLE upper, HANDLE lower, SHORT form, DWORD *written);
