// SPDX-License-Identifier: MIT
// The recovery copy's file (files/RecoveryCopy.h): its name, writing it
// whole, and reading its header back.
#include "files/RecoveryCopy.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/TextFile.h"

namespace {

// WriteRecoveryCopy writes this line and ParseHeader compares it byte for byte, length included.
// Once it is changed, copies already on disk are no longer recognised.
const char kFirstLine[] = "Tamsa Edit recovery copy 1";
// The header's last line: the text's length in kSizeDigits digits, written
// over its zeros once the text is out.
const char kSizeLine[] = "size ";
// Ten digits hold the largest DWORD, 4294967295. kHeaderMost allows for a path whose every byte is
// escaped to three, plus 512 bytes for the other lines.
enum { kSizeDigits = 10, kHeaderMost = 3 * OFS_MAXPATHNAME + 512 };
// The text kinds by their numbers (files/TextFile.h).
const char *const kKindNames[] = {"bytes", "utf-8", "raw-utf-8"};

// FNV-1a over the path's bytes: the same path gives the same name in
// every run.
void PathKey(LPCSTR path, char key[17]) {
    // "unnamed" can't clash with a hashed key, which is 16 hex digits; those and the NUL fill
    // key[17].
    if (!*path) {
        lstrcpy(key, "unnamed");
        return;
    }
    unsigned long long hash = 14695981039346656037ull;
    // The bytes are taken as unsigned, since a signed char above 0x7F would be sign-extended and
    // change the upper bits of the hash.
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(path); *p; ++p)
        hash = (hash ^ *p) * 1099511628211ull;
    std::snprintf(key, 17, "%016llx", hash);
}

// The path with "%", control characters and DEL as %XX, so it stays on its line.
void EscapePath(LPCSTR path, char *out) {
    static const char hex[] = "0123456789ABCDEF";
    // `out` needs three times the path's length plus one: a LF becomes "%0A", and "%" itself
    // becomes "%25", so that UnescapePath can tell it from an escape.
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(path); *p; ++p) {
        if (*p < 0x20 || *p == 0x7F || *p == '%') {
            *out++ = '%';
            *out++ = hex[*p >> 4];
            *out++ = hex[*p & 15];
        } else {
            *out++ = static_cast<char>(*p);
        }
    }
    *out = '\0';
}

// Undoes EscapePath for text[0, n). `size` counts the closing NUL, and a path that does not fit is
// refused, not cut.
BOOL UnescapePath(const char *text, size_t n, char *out, size_t size) {
    size_t used = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%25" has n = 3 and passes at i = 0, while
            // "%2" has n = 2 and is refused.
            if (i + 2 >= n) return FALSE;
            char digits[3] = {text[i + 1], text[i + 2], 0};
            char *end = nullptr;
            long value = std::strtol(digits, &end, 16);
            // strtol stops early at a character that is no hex digit, as in "%2G", so `end` shows
            // it. A zero is refused because its NUL would end the path early.
            if (end != digits + 2 || value == 0) return FALSE;
            c = static_cast<char>(value);
            i += 2;
        }
        if (used + 1 >= size) return FALSE;
        out[used++] = c;
    }
    out[used] = '\0';
    return TRUE;
}

const char *KindName(SHORT kind) {
    // A kind other than the two UTF-8 ones is named "bytes", which also keeps the index inside
    // kKindNames.
    return kind == TEXT_UTF8 || kind == TEXT_RAW_UTF8 ? kKindNames[kind] : kKindNames[TEXT_BYTES];
}

// ParseHeader reads these lines in this order, so the two change together. The size must stay
// last, followed by exactly two LFs, because WriteRecoveryCopy finds its digits by counting back
// from the end. The result is snprintf's: kHeaderMost or more means the header was cut.
int FormatHeader(const RecoveryHeader *h, char *out) {
    static char escaped[3 * OFS_MAXPATHNAME];
    EscapePath(h->path, escaped);
    char file[128] = "none";
    if (h->onDisk)
        std::snprintf(file, sizeof file, "%llu %lld.%09ld %llu %llu", h->stamp.size,
                      h->stamp.writtenSeconds, h->stamp.writtenNanoseconds, h->stamp.device,
                      h->stamp.inode);
    return std::snprintf(out, kHeaderMost,
                         "%s\npath %s\nlines %s\nencoding %s\nfile %s\npid %lu\nwritten %lu\n"
                         "%s%0*lu\n\n",
                         kFirstLine, *h->path ? escaped : "none", h->lfLines ? "lf" : "crlf",
                         KindName(h->textKind), file, static_cast<unsigned long>(h->pid),
                         static_cast<unsigned long>(h->written), kSizeLine, kSizeDigits, 0ul);
}

// WriteRecoveryCopy returns 0 for success, so a failure without a usable error number (0, or one
// too large for a BYTE) becomes EIO.
BYTE HostError(void) {
    int host = HIWORD(GetLastFileError());
    return static_cast<BYTE>(host > 0 && host < 256 ? host : EIO);
}

// --- reading the header ------------------------------------------------------

// The next line of the header, without its LF; FALSE at its end.
BOOL NextLine(const char **at, const char *end, const char **line, size_t *n) {
    // The search is bounded by `end` because the bytes read from the file have no closing NUL.
    const char *lf = static_cast<const char *>(std::memchr(*at, '\n', end - *at));
    if (!lf) return FALSE;
    *line = *at;
    *n = static_cast<size_t>(lf - *at);
    *at = lf + 1;
    return TRUE;
}

// The line is `key` and a value; the value's text then in *value.
BOOL Field(const char **at, const char *end, LPCSTR key, char *value, size_t size) {
    const char *line;
    size_t n, k = std::strlen(key);
    // The length is tested before line[k] is read. For "path /a", n is 7 and k is 4, which leaves
    // a value of 2 bytes; `size` must also have room for its NUL.
    if (!NextLine(at, end, &line, &n) || n < k + 1 || std::memcmp(line, key, k) != 0 ||
        line[k] != ' ' || n - k - 1 >= size)
        return FALSE;
    std::memcpy(value, line + k + 1, n - k - 1);
    value[n - k - 1] = '\0';
    return TRUE;
}

BOOL Number(const char *text, unsigned long long *value) {
    char *end = nullptr;
    // strtoull would accept leading blanks and a sign, turning "-1" into a huge number, so the
    // first character must be a digit.
    if (*text < '0' || *text > '9') return FALSE;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would be
    // mistaken for one here.
    errno = 0;
    *value = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0';
}

BOOL ParseFile(const char *text, RecoveryHeader *h) {
    h->onDisk = lstrcmp(text, "none") != 0;
    // With "none" the stamp is left as it was; it has a meaning only while onDisk is 1.
    if (!h->onDisk) return TRUE;
    char size[32], seconds[32], nanoseconds[32], device[32], inode[32];
    unsigned long long values[5];
    // Each width of 31 leaves room for the NUL in its 32-byte buffer.
    if (std::sscanf(text, "%31[0-9] %31[0-9].%31[0-9] %31[0-9] %31[0-9]", size, seconds,
                    nanoseconds, device, inode) != 5)
        return FALSE;
    const char *fields[] = {size, seconds, nanoseconds, device, inode};
    for (int i = 0; i < 5; i++)
        if (!Number(fields[i], &values[i])) return FALSE;
    h->stamp.size = values[0];
    h->stamp.writtenSeconds = static_cast<long long>(values[1]);
    // Number reads in base 10, so the padded "000000042" gives 42 and is not taken as octal.
    h->stamp.writtenNanoseconds = static_cast<long>(values[2]);
    h->stamp.device = values[3];
    h->stamp.inode = values[4];
    return TRUE;
}

// Parses the header in bytes[0, n); *start is where the text begins.
BOOL ParseHeader(const char *bytes, size_t n, RecoveryHeader *h, size_t *start) {
    // As large as the longest escaped path. Being static, it is shared by every call, and each
    // Field overwrites the value before it.
    static char value[3 * OFS_MAXPATHNAME + 1];
    const char *at = bytes, *end = bytes + n, *line;
    size_t length;
    unsigned long long number;
    if (!NextLine(&at, end, &line, &length) || length != sizeof kFirstLine - 1 ||
        std::memcmp(line, kFirstLine, length) != 0)
        return FALSE;
    if (!Field(&at, end, "path", value, sizeof value)) return FALSE;
    // A stored path has to begin with "/", so "none" can't be mistaken for one.
    if (lstrcmp(value, "none") == 0)
        h->path[0] = '\0';
    else if (value[0] != '/' || !UnescapePath(value, std::strlen(value), h->path, sizeof h->path))
        return FALSE;
    if (!Field(&at, end, "lines", value, sizeof value)) return FALSE;
    h->lfLines = lstrcmp(value, "lf") == 0;
    if (!h->lfLines && lstrcmp(value, "crlf") != 0) return FALSE;
    if (!Field(&at, end, "encoding", value, sizeof value)) return FALSE;
    // -1 stays only if no name matches, which refuses an unknown encoding.
    h->textKind = -1;
    for (SHORT kind = TEXT_BYTES; kind <= TEXT_RAW_UTF8; kind++)
        if (lstrcmp(value, kKindNames[kind]) == 0) h->textKind = kind;
    if (h->textKind < 0) return FALSE;
    if (!Field(&at, end, "file", value, sizeof value) || !ParseFile(value, h)) return FALSE;
    if (!Field(&at, end, "pid", value, sizeof value) || !Number(value, &number) ||
        number == 0 || number > 0x7FFFFFFF)
        return FALSE;
    h->pid = static_cast<DWORD>(number);
    if (!Field(&at, end, "written", value, sizeof value) || !Number(value, &number) ||
        number > 0xFFFFFFFFu)
        return FALSE;
    h->written = static_cast<DWORD>(number);
    // Ten digits can say more than a DWORD holds, such as 9999999999, hence the limit as well as
    // the length.
    if (!Field(&at, end, "size", value, sizeof value) || std::strlen(value) != kSizeDigits ||
        !Number(value, &number) || number > 0xFFFFFFFFu)
        return FALSE;
    h->textBytes = static_cast<DWORD>(number);
    // The empty line ends the header; `at` then stands on the first byte of the text.
    if (!NextLine(&at, end, &line, &length) || length != 0) return FALSE;
    *start = static_cast<size_t>(at - bytes);
    return TRUE;
}

}  // namespace

BOOL RecoveryCopyPath(LPCSTR documentPath, DWORD pid, LPSTR out, int size) {
    char key[17];
    PathKey(documentPath, key);
    if (GetStateDirectory(out, size) <= 0) return FALSE;
    int used = lstrlen(out);
    int n = std::snprintf(out + used, static_cast<size_t>(size - used), "/%s-%lu.recovery", key,
                          static_cast<unsigned long>(pid));
    // n equal to the room left means the last character gave way to the NUL, so it counts as not
    // fitting. On FALSE `out` may hold a partial path.
    return n > 0 && n < size - used;
}

BOOL RecoveryCopyPattern(LPCSTR documentPath, LPSTR directory, int directorySize, LPSTR pattern,
                         int patternSize) {
    char key[17];
    PathKey(documentPath, key);
    if (GetStateDirectory(directory, directorySize) <= 0) return FALSE;
    // The "*" stands for the pid in the names RecoveryCopyPath makes; the two formats must change
    // together.
    int n = std::snprintf(pattern, static_cast<size_t>(patternSize), "%s-*.recovery", key);
    return n > 0 && n < patternSize;
}

BYTE WriteRecoveryCopy(LPCSTR copyPath, const RecoveryHeader *header, HANDLE upper, HANDLE lower) {
    static char text[kHeaderMost];
    static RecoveryHeader written;
    // A private copy, because lfLines may have to differ from what the caller's header says.
    written = *header;
    // The lines go in the form that keeps them, as a save would write them;
    // lines no form keeps (one holds a CR LF pair) go with CR LF, every
    // byte kept.
    SHORT refused = 0;
    SHORT form = static_cast<SHORT>((header->lfLines ? TEXTFORM_LF : 0) |
                                    (header->textKind == TEXT_UTF8 ? TEXTFORM_UTF8 : 0));
    SHORT kept = FormKeepingLines(upper, lower, form, &refused);
    // Only the line end falls back: TEXTFORM_LF with TEXTFORM_UTF8 becomes TEXTFORM_UTF8 alone.
    // The header takes lfLines from the final form, so it describes the text actually written.
    form = kept < 0 ? static_cast<SHORT>(form & ~TEXTFORM_LF) : kept;
    written.lfLines = (form & TEXTFORM_LF) ? 1 : 0;
    int length = FormatHeader(&written, text);
    if (length <= 0 || length >= kHeaderMost) return ENAMETOOLONG;
    OFSTRUCT record{};
    lstrcpy(record.szPathName, copyPath);
    int file = OpenFile(nullptr, &record, OF_CREATE | OF_WRITE | OF_PRIVATE | OF_REOPEN);
    if (file == HFILE_ERROR) return HostError();
    DWORD bytes = 0;
    BOOL whole = _lwrite(file, text, static_cast<WORD>(length)) == length &&
                 FileWriteLines(file, upper, lower, form, &bytes);
    // The size goes over its zeros once the text's length is known.
    char digits[kSizeDigits + 1];
    std::snprintf(digits, sizeof digits, "%0*lu", kSizeDigits, static_cast<unsigned long>(bytes));
    // Steps back over two LFs and ten digits: in a header of 200 bytes the digits start at 188 and
    // end at 197.
    LONG sizeAt = length - (kSizeDigits + 2);
    whole = whole && _llseek(file, sizeAt, 0) == sizeAt &&
            _lwrite(file, digits, kSizeDigits) == kSizeDigits;
    // The first error is taken before the close, whose own failure counts only if nothing failed
    // earlier.
    BYTE error = whole ? 0 : HostError();
    // A failed write makes the close drop what was staged: the old copy stays.
    if (_lclose(file) != 0 && !error) error = HostError();
    return error;
}

int OpenRecoveryCopy(LPCSTR copyPath, RecoveryHeader *header) {
    static char bytes[kHeaderMost];
    OFSTRUCT record{};
    lstrcpy(record.szPathName, copyPath);
    int file = OpenFile(nullptr, &record, OF_READ | OF_REOPEN);
    if (file == HFILE_ERROR) return HFILE_ERROR;
    size_t got = 0;
    // A read may return less than was asked for, so it goes on until the buffer is full, the file
    // ends or a read fails. What is read may run on into the text.
    while (got < sizeof bytes) {
        WORD n = _lread(file, bytes + got, static_cast<WORD>(sizeof bytes - got));
        if (n == 0 || n == 0xFFFF) break;
        got += n;
    }
    size_t start = 0;
    BOOL whole = ParseHeader(bytes, got, header, &start);
    LONG size = whole ? _llseek(file, 0, 2) : -1;
    // With a header of 200 bytes and a size of 5678, the file must be 5878 bytes long. The sum is
    // made in 64 bits so that it can't wrap. A copy with text whose size is still zeros fails
    // here.
    whole = whole && size >= 0 && static_cast<unsigned long long>(size) ==
                                      start + static_cast<unsigned long long>(header->textBytes);
    // Measuring the file moved the position to its end, so it is set back to the text for the
    // caller, who then owns the handle and closes it.
    if (!whole || _llseek(file, static_cast<LONG>(start), 0) != static_cast<LONG>(start)) {
        _lclose(file);
        return HFILE_ERROR;
    }
    return file;
}
