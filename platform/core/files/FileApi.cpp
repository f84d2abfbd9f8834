// SPDX-License-Identifier: MIT
// The file functions of the KERNEL interface (win/kernel.h) and the test
// hooks (win/testing/files.h), over the process's file table.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/files/DosError.h"
#include "core/files/FileOpener.h"
#include "core/files/FileTable.h"
#include "win/kernel.h"
#include "win/testing/files.h"

using win::FileTable;
using win::OpenedFile;

namespace {

constexpr WORD kCountError = 0xFFFF;

// The open file behind a handle; a handle that names none is a failure
// of its own.
OpenedFile *Opened(int file) {
    OpenedFile *opened = FileTable::instance().find(file);
    if (!opened) FileTable::instance().noteFailure(win::kDosInvalidHandle, EBADF);
    return opened;
}

// Keeps the cause of a failed call.
void NoteFailure(int hostError) {
    FileTable::instance().noteFailure(win::DosErrorFromErrno(hostError), hostError);
}

}  // namespace

// A null record is replaced by a zeroed scratch one, so the opener can fill a record on every
// path. With OF_REOPEN the name is ignored and the path comes from the record; the scratch
// record's path is empty, so that combination fails with "file not found".
int OpenFile(LPCSTR name, OFSTRUCT *record, WORD style) {
    OFSTRUCT scratch{};
    return win::FileOpener(FileTable::instance())
        .open(name ? std::string(name) : std::string(), record ? *record : scratch, style);
}

// A full read of 0xFFFF bytes cannot be told from an error; callers read
// in smaller chunks.
WORD _lread(int file, LPSTR buffer, WORD count) {
    OpenedFile *opened = Opened(file);
    if (!opened) return kCountError;
    // A null buffer is accepted when count is 0, since nothing would be stored through it.
    if (!buffer && count) {
        NoteFailure(EFAULT);
        return kCountError;
    }
    // The result stays in a long until its sign has been tested; as a WORD, -1 would look like a
    // count of 0xFFFF.
    long n = opened->read(buffer, count);
    if (n < 0) {
        NoteFailure(errno);
        return kCountError;
    }
    return static_cast<WORD>(n);
}

// A short write both returns its count and records a failure: if 60 of 100 bytes go out, the
// caller gets 60 and GetLastFileError tells why the rest did not. Callers must compare the result
// with count, not only with 0xFFFF.
WORD _lwrite(int file, LPCSTR buffer, WORD count) {
    OpenedFile *opened = Opened(file);
    if (!opened) return kCountError;
    if (!buffer && count) {
        NoteFailure(EFAULT);
        return kCountError;
    }
    long n = opened->write(buffer, count);
    // A handle open for reading only fails without a write failure of its own.
    if (n < static_cast<long>(count)) NoteFailure(opened->failure() ? opened->failure() : EBADF);
    return n < 0 ? kCountError : static_cast<WORD>(n);
}

LONG _llseek(int file, LONG offset, int origin) {
    OpenedFile *opened = Opened(file);
    if (!opened) return -1;
    long long position = opened->seek(offset, origin);
    if (position < 0) NoteFailure(errno);
    return static_cast<LONG>(position);
}

// The file leaves the table before it is closed, so the handle is given up even when close reports
// an error, and the call cannot be retried. The OpenedFile itself is destroyed on return.
int _lclose(int file) {
    if (!Opened(file)) return -1;
    std::unique_ptr<OpenedFile> opened = FileTable::instance().remove(file);
    int error = 0;
    if (opened->close(error)) return 0;
    NoteFailure(error);
    return -1;
}

// The functions here record failures but no successes, so the value means something only right
// after a call that reported one.
DWORD GetLastFileError() {
    return FileTable::instance().lastError();
}

// The change is process-wide: relative names given to OpenFile afterwards start from the new
// directory. The path goes to the host as it is, without the ANSI conversion that OpenFile applies
// to names.
BOOL SetCurrentDirectory(LPCSTR hostPath) {
    if (!hostPath) {
        NoteFailure(EFAULT);
        return FALSE;
    }
    if (::chdir(hostPath) != 0) {
        NoteFailure(errno);
        return FALSE;
    }
    return TRUE;
}

// stat follows symbolic links, so the stamp describes the file a link leads to. The caller's stamp
// is written only once stat has succeeded.
BOOL GetFileStamp(LPCSTR hostPath, LPFILESTAMP stamp) {
    struct stat status {};
    if (!hostPath || !stamp) {
        NoteFailure(EFAULT);
        return FALSE;
    }
    if (::stat(hostPath, &status) != 0) {
        NoteFailure(errno);
        return FALSE;
    }
    stamp->device = status.st_dev;
    stamp->inode = status.st_ino;
    stamp->size = static_cast<unsigned long long>(status.st_size);
    stamp->writtenSeconds = status.st_mtim.tv_sec;
    stamp->writtenNanoseconds = status.st_mtim.tv_nsec;
    return TRUE;
}

// Device and inode are compared along with size and time, so a different file put under the same
// name is noticed even if its size and time match. Both pointers must be valid.
BOOL SameFileStamp(const FILESTAMP *a, const FILESTAMP *b) {
    return a->device == b->device && a->inode == b->inode && a->size == b->size &&
           a->writtenSeconds == b->writtenSeconds &&
           a->writtenNanoseconds == b->writtenNanoseconds;
}

void FilesTestFailWritesAfter(long long bytes) {
    FileTable::instance().calls().failWritesAfter(bytes);
}
// The flag is turned into an errno: true makes the failure EIO, false passes 0.
void FilesTestFailRename(bool fail) {
    FileTable::instance().calls().failRename(fail ? EIO : 0);
}
void FilesTestFailRenameWith(int error) {
    FileTable::instance().calls().failRename(error);
}
void FilesTestFailCloseWith(int error) {
    FileTable::instance().calls().failClose(error);
}
void FilesTestFailSync(bool fail) {
    FileTable::instance().calls().failSync(fail);
}
void FilesTestFailDirectorySync(bool fail) {
    FileTable::instance().calls().failDirectorySync(fail);
}
void FilesTestReset() {
    FileTable::instance().calls().reset();
}
// Files opened with OF_EXIST are not counted, because the opener closes them without adding them
// to the table.
int FilesTestOpenHandles() {
    return static_cast<int>(FileTable::instance().openCount());
}
