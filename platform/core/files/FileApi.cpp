// The file functions of the KERNEL interface (win/kernel.h) and the test
// hooks (win/testing/files.h), over the process's file table.
#include <string>

#include "core/files/FileOpener.h"
#include "core/files/FileTable.h"
#include "win/kernel.h"
#include "win/testing/files.h"

using win::FileTable;
using win::OpenedFile;

namespace {
constexpr WORD kCountError = 0xFFFF;
}

int OpenFile(LPCSTR name, OFSTRUCT *record, WORD style) {
    OFSTRUCT scratch{};
    return win::FileOpener(FileTable::instance())
        .open(name ? std::string(name) : std::string(), record ? *record : scratch, style);
}

// A full read of 0xFFFF bytes cannot be told from an error; callers read
// in smaller chunks.
WORD _lread(int file, LPSTR buffer, WORD count) {
    OpenedFile *opened = FileTable::instance().find(file);
    if (!opened || (!buffer && count)) return kCountError;
    long n = opened->read(buffer, count);
    return n < 0 ? kCountError : static_cast<WORD>(n);
}

WORD _lwrite(int file, LPCSTR buffer, WORD count) {
    OpenedFile *opened = FileTable::instance().find(file);
    if (!opened || (!buffer && count)) return kCountError;
    long n = opened->write(buffer, count);
    return n < 0 ? kCountError : static_cast<WORD>(n);
}

LONG _llseek(int file, LONG offset, int origin) {
    OpenedFile *opened = FileTable::instance().find(file);
    if (!opened) return -1;
    return static_cast<LONG>(opened->seek(offset, origin));
}

int _lclose(int file) {
    std::unique_ptr<OpenedFile> opened = FileTable::instance().remove(file);
    if (!opened) return -1;
    int error = 0;
    return opened->close(error) ? 0 : -1;
}

void FilesTestFailWritesAfter(long long bytes) {
    FileTable::instance().calls().failWritesAfter(bytes);
}
void FilesTestFailRename(bool fail) {
    FileTable::instance().calls().failRename(fail);
}
void FilesTestFailSync(bool fail) {
    FileTable::instance().calls().failSync(fail);
}
void FilesTestReset() {
    FileTable::instance().calls().reset();
}
int FilesTestOpenHandles() {
    return static_cast<int>(FileTable::instance().openCount());
}
