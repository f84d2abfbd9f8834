// SPDX-License-Identifier: MIT
// OpenFile's work: the style word decoded, the name turned into a full
// path, the file opened the way the style asks and the open-file record
// filled.
//
// Styles: OF_PARSE fills the record without touching the disk (it only
// asks for the current directory) and returns 0. OF_DELETE removes the
// file. Otherwise the access bits choose reading (OF_READ), writing
// (OF_WRITE: the file must exist) or both (OF_READWRITE); OF_CREATE makes
// the file (empty) when it does not exist and otherwise gives an empty
// file that replaces the old content at close; OF_EXIST opens as asked and
// closes again at once. OF_PRIVATE (this platform's own) makes a missing
// file with OF_CREATE for its owner alone (mode 0600); a replacement keeps
// the mode of the file it replaces. OF_DELETE and OF_EXIST return 1 on success; the
// other opens return a handle. OF_REOPEN opens the path already in the
// record (the host's bytes) instead of the name. The name is ANSI text
// (core/files/HostNames.h): a listed name reaches its file whatever its
// bytes, and for the opens, a last component no file has exactly reaches
// the one file of its directory that differs from it only in ASCII case. Share-mode bits are accepted and
// ignored: files are not locked.
//
// The record: cBytes 255 (the record is longer than a byte can count),
// fFixedDisk 0 only on a network file system, nErrCode the error number of
// core/files/DosError.h (0 on success), szPathName the full path. For
// OF_PARSE that path is lexical; for the other styles it is physical (the
// directories resolved by the host, a final link kept as named), so it
// reaches the same file as the name did. On failure szPathName holds
// whatever full path could be formed, else "", and the table keeps the
// error with the errno behind it (GetLastFileError). Reading is for files:
// a pipe, a socket or a device opened for reading is refused.
#pragma once
#include <sys/types.h>

#include <memory>
#include <string>

#include "core/files/DosError.h"
#include "core/files/FileTable.h"
#include "win/types.h"

namespace win {

class FileOpener {
public:
    explicit FileOpener(FileTable &table) : table_(table) {}
    int open(const std::string &name, OFSTRUCT &record, WORD style);

private:
    int parse(const std::string &name, OFSTRUCT &record);
    int remove(const std::string &path, OFSTRUCT &record);
    std::unique_ptr<OpenedFile> openForReading(const std::string &path, WORD &dosError);
    std::unique_ptr<OpenedFile> openForWriting(const std::string &path, OpenedFile::Access access,
                                               WORD &dosError);
    std::unique_ptr<OpenedFile> openForCreating(const std::string &path, mode_t mode,
                                                WORD &dosError);
    int finish(std::unique_ptr<OpenedFile> file, OFSTRUCT &record, WORD style);
    // Fills the record's error and the table's last failure; HFILE_ERROR.
    int fail(OFSTRUCT &record, WORD dosError);
    // The number of a host error, kept as the cause of the failure.
    WORD hostError(int error) {
        host_ = error;
        return DosErrorFromErrno(error);
    }

    FileTable &table_;
    int host_ = 0;  // the errno behind the failure being reported; 0: none
};

}  // namespace win
