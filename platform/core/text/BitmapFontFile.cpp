// SPDX-License-Identifier: MIT
// Reading a bitmap-only font file.
//
//   FontBytes         bounds-checked big-endian reads over the mapped file
//   tables            the table directory, the family name, the character map
//   strikes           the strike of the size asked for, a glyph's bitmap in it
//   ReadBitmapFontFile  the cells of the 256 ANSI characters
#include "core/text/BitmapFontFile.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "core/files/BoundedFile.h"
#include "core/text/Windows1252.h"

namespace win {
namespace {

// Larger than any font file of bitmap strikes.
constexpr long long kMaxFontFileBytes = 64LL * 1024 * 1024;

// Reads of the file's bytes; a read outside them gives 0 and marks the
// file bad, so that a damaged file is refused rather than read past its end.
class FontBytes {
public:
    FontBytes(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    uint8_t u8(size_t at) { return has(at, 1) ? data_[at] : 0; }
    int8_t i8(size_t at) { return static_cast<int8_t>(u8(at)); }
    uint16_t u16(size_t at) {
        return has(at, 2) ? static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]) : 0;
    }
    uint32_t u32(size_t at) { return static_cast<uint32_t>(u16(at)) << 16 | u16(at + 2); }
    bool has(size_t at, size_t count) {
        if (at <= size_ && count <= size_ - at) return true;
        bad = true;
        return false;
    }
    bool bad = false;

private:
    const uint8_t *data_;
    size_t size_;
};

struct Table {
    size_t offset = 0, length = 0;
    bool present() const { return length != 0; }
};

uint32_t Tag(const char (&name)[5]) {
    return static_cast<uint32_t>(name[0]) << 24 | static_cast<uint32_t>(name[1]) << 16 |
           static_cast<uint32_t>(name[2]) << 8 | static_cast<uint32_t>(name[3]);
}

// A table of the directory; an empty one counts as absent, as a font with
// an empty 'glyf' has no outlines.
Table FindTable(FontBytes &bytes, uint32_t tag) {
    const uint16_t count = bytes.u16(4);
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 12 + 16 * static_cast<size_t>(i);
        if (bytes.u32(entry) != tag) continue;
        Table table{bytes.u32(entry + 8), bytes.u32(entry + 12)};
        if (!bytes.has(table.offset, table.length)) return Table{};
        return table;
    }
    return Table{};
}

// The typographic family (name 16) when the face names one, else its
// family (name 1); Unicode and Windows names as ASCII, Macintosh names
// byte for byte.
std::string FamilyName(FontBytes &bytes, Table name) {
    if (!name.present()) return "";
    const uint16_t count = bytes.u16(name.offset + 2);
    const size_t strings = name.offset + bytes.u16(name.offset + 4);
    for (uint16_t wanted : {16, 1}) {
        for (uint16_t i = 0; i < count; ++i) {
            const size_t record = name.offset + 6 + 12 * static_cast<size_t>(i);
            const uint16_t platform = bytes.u16(record);
            if (bytes.u16(record + 6) != wanted || platform > 3 || platform == 2) continue;
            const size_t length = bytes.u16(record + 8), at = strings + bytes.u16(record + 10);
            if (!bytes.has(at, length)) return "";
            std::string family;
            if (platform == 1) {
                for (size_t k = 0; k < length; ++k) family += static_cast<char>(bytes.u8(at + k));
            } else {
                for (size_t k = 0; k + 1 < length; k += 2) {
                    const uint16_t unit = bytes.u16(at + k);
                    family += unit < 0x80 ? static_cast<char>(unit) : '?';
                }
            }
            return family;
        }
    }
    return "";
}

// The Unicode character map: format 12 (all of Unicode) or format 4 (the
// basic plane), from a Unicode or a Windows Unicode subtable.
class CharacterMap {
public:
    CharacterMap(FontBytes &bytes, Table cmap) : bytes_(bytes) {
        if (!cmap.present()) return;
        const uint16_t count = bytes.u16(cmap.offset + 2);
        for (uint16_t i = 0; i < count; ++i) {
            const size_t record = cmap.offset + 4 + 8 * static_cast<size_t>(i);
            const uint16_t platform = bytes.u16(record), encoding = bytes.u16(record + 2);
            const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            if (!unicode) continue;
            const size_t at = cmap.offset + bytes.u32(record + 4);
            const uint16_t format = bytes.u16(at);
            if (format == 12 || (format == 4 && format_ != 12)) {
                format_ = format;
                subtable_ = at;
            }
        }
    }
    // The glyph of a character, 0 (the default glyph) when the face has none.
    uint32_t glyph(uint32_t cp) { return format_ == 12 ? glyph12(cp) : format_ == 4 ? glyph4(cp) : 0; }

private:
    uint32_t glyph4(uint32_t cp) {
        if (cp > 0xFFFF) return 0;
        const size_t at = subtable_;
        const size_t segments = bytes_.u16(at + 6) / 2;
        const size_t ends = at + 14, starts = ends + 2 * segments + 2;
        const size_t deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
        for (size_t s = 0; s < segments; ++s) {
            if (cp > bytes_.u16(ends + 2 * s)) continue;
            const uint16_t start = bytes_.u16(starts + 2 * s);
            if (cp < start) return 0;
            const uint16_t delta = bytes_.u16(deltas + 2 * s), range = bytes_.u16(ranges + 2 * s);
            if (range == 0) return static_cast<uint16_t>(cp + delta);
            const uint16_t index = bytes_.u16(ranges + 2 * s + range + 2 * (cp - start));
            return index == 0 ? 0 : static_cast<uint16_t>(index + delta);
        }
        return 0;
    }
    uint32_t glyph12(uint32_t cp) {
        const uint32_t groups = bytes_.u32(subtable_ + 12);
        for (uint32_t g = 0; g < groups && !bytes_.bad; ++g) {
            const size_t group = subtable_ + 16 + 12 * static_cast<size_t>(g);
            const uint32_t first = bytes_.u32(group), last = bytes_.u32(group + 4);
            if (cp >= first && cp <= last) return bytes_.u32(group + 8) + (cp - first);
        }
        return 0;
    }

    FontBytes &bytes_;
    uint16_t format_ = 0;
    size_t subtable_ = 0;
};

// A glyph's bitmap in a strike: where its bits are and how they stand.
struct GlyphImage {
    int width = 0, height = 0, bearingX = 0, bearingY = 0, advance = 0;
    size_t bits = 0;
    bool byteAligned = false;  // each row starts on a byte (else the rows run on)
};

// A strike of embedded bitmaps (EBLC locates them, EBDT holds them).
class Strike {
public:
    Strike(FontBytes &bytes, Table locations, Table data, size_t record)
        : bytes_(bytes), locations_(locations), data_(data), record_(record) {}

    // The strike's ascender and descender (positive below the baseline),
    // and its height in pixels, as FreeType takes them from the record.
    int ascender() { return bytes_.i8(record_ + 16); }
    int descender() {
        const int value = bytes_.i8(record_ + 17);
        return value < 0 ? -value : value;
    }
    int height() {
        const int height = ascender() + descender();
        return height != 0 ? height : bytes_.u8(record_ + 45);  // else the pixels per em
    }
    int pixelsPerEm() { return bytes_.u8(record_ + 45); }
    // The widest advance: the widest bitmap with the extreme side bearings.
    int maxAdvance() {
        return bytes_.i8(record_ + 22) + bytes_.u8(record_ + 18) + bytes_.i8(record_ + 23);
    }
    bool monochrome() { return bytes_.u8(record_ + 46) == 1; }

    // False when the strike does not hold the glyph, or holds it in a form
    // this reader does not take (composites), which marks it unreadable.
    bool find(uint32_t glyph, GlyphImage *image);
    bool unreadable = false;

private:
    bool locate(uint32_t glyph, uint16_t *imageFormat, size_t *offset, size_t *size,
                size_t *indexMetrics);
    // Small metrics, and the horizontal half of big ones, which starts the
    // same way: height, width, bearings, advance.
    void readMetrics(size_t at, GlyphImage *image) {
        image->height = bytes_.u8(at);
        image->width = bytes_.u8(at + 1);
        image->bearingX = bytes_.i8(at + 2);
        image->bearingY = bytes_.i8(at + 3);
        image->advance = bytes_.u8(at + 4);
    }

    FontBytes &bytes_;
    Table locations_, data_;
    size_t record_;
};

bool Strike::locate(uint32_t glyph, uint16_t *imageFormat, size_t *offset, size_t *size,
                    size_t *indexMetrics) {
    const size_t array = locations_.offset + bytes_.u32(record_);
    const uint32_t subtables = bytes_.u32(record_ + 8);
    for (uint32_t i = 0; i < subtables && !bytes_.bad; ++i) {
        const size_t entry = array + 8 * static_cast<size_t>(i);
        const uint16_t first = bytes_.u16(entry), last = bytes_.u16(entry + 2);
        if (glyph < first || glyph > last) continue;
        const size_t header = array + bytes_.u32(entry + 4);
        const uint16_t indexFormat = bytes_.u16(header);
        *imageFormat = bytes_.u16(header + 2);
        const size_t images = data_.offset + bytes_.u32(header + 4);
        const size_t k = glyph - first;
        *indexMetrics = 0;
        switch (indexFormat) {
            case 1:  // an offset of 4 bytes per glyph
            case 3: {  // of 2 bytes
                const size_t width = indexFormat == 1 ? 4 : 2;
                auto at = [&](size_t n) {
                    return width == 4 ? bytes_.u32(header + 8 + 4 * n) : bytes_.u16(header + 8 + 2 * n);
                };
                const uint32_t from = at(k), to = at(k + 1);
                if (to <= from) return false;  // the strike has no bitmap for it
                *offset = images + from;
                *size = to - from;
                return true;
            }
            case 2: {  // images of one size, their metrics in the index
                *size = bytes_.u32(header + 8);
                *indexMetrics = header + 12;
                *offset = images + k * *size;
                return true;
            }
            case 4: {  // sparse: glyph and offset pairs
                const uint32_t count = bytes_.u32(header + 8);
                for (uint32_t n = 0; n < count && !bytes_.bad; ++n) {
                    const size_t pair = header + 12 + 4 * static_cast<size_t>(n);
                    if (bytes_.u16(pair) != glyph) continue;
                    const uint16_t from = bytes_.u16(pair + 2), to = bytes_.u16(pair + 6);
                    if (to <= from) return false;
                    *offset = images + from;
                    *size = to - from;
                    return true;
                }
                return false;
            }
            case 5: {  // sparse, images of one size, their metrics in the index
                *size = bytes_.u32(header + 8);
                *indexMetrics = header + 12;
                const uint32_t count = bytes_.u32(header + 20);
                for (uint32_t n = 0; n < count && !bytes_.bad; ++n) {
                    if (bytes_.u16(header + 24 + 2 * static_cast<size_t>(n)) != glyph) continue;
                    *offset = images + n * *size;
                    return true;
                }
                return false;
            }
            default:
                unreadable = true;
                return false;
        }
    }
    return false;
}

bool Strike::find(uint32_t glyph, GlyphImage *image) {
    uint16_t format = 0;
    size_t offset = 0, size = 0, indexMetrics = 0;
    if (!locate(glyph, &format, &offset, &size, &indexMetrics)) return false;
    switch (format) {
        case 1:  // small metrics (5 bytes), then rows of whole bytes
        case 2:  // small metrics, then the rows running on
        case 6:  // big metrics (8 bytes, the horizontal ones first as in small), whole bytes
        case 7:  // big metrics, then the rows running on
            readMetrics(offset, image);
            image->bits = offset + (format <= 2 ? 5 : 8);
            image->byteAligned = format == 1 || format == 6;
            break;
        case 5:  // the rows running on, the metrics in the index
            if (indexMetrics == 0) {  // an index that gives no metrics
                unreadable = true;
                return false;
            }
            readMetrics(indexMetrics, image);
            image->bits = offset;
            image->byteAligned = false;
            break;
        default:
            unreadable = true;
            return false;
    }
    const size_t rowBits = static_cast<size_t>(image->width);
    const size_t bytes = image->byteAligned ? (rowBits + 7) / 8 * image->height
                                            : (rowBits * image->height + 7) / 8;
    if (image->bits + bytes > offset + size || !bytes_.has(image->bits, bytes)) {
        bytes_.bad = true;  // a bitmap larger than its place in the file
        return false;
    }
    return true;
}

// The font file, mapped for as long as it is read.
class MappedFile {
public:
    // Only a regular file of a font's size: why says otherwise.
    MappedFile(const std::string &path, const char *&why) {
        UniqueFd fd;
        if (OpenBoundedFile(path, kMaxFontFileBytes, fd, why) != BoundedOpen::Opened) return;
        struct stat info {};
        if (fstat(fd.get(), &info) == 0 && info.st_size > 0) {
            void *data =
                mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd.get(), 0);
            if (data != MAP_FAILED) {
                data_ = static_cast<const uint8_t *>(data);
                size_ = static_cast<size_t>(info.st_size);
            }
        }
    }
    ~MappedFile() {
        if (data_) munmap(const_cast<uint8_t *>(data_), size_);
    }
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    const uint8_t *data() const { return data_; }
    size_t size() const { return size_; }

private:
    const uint8_t *data_ = nullptr;
    size_t size_ = 0;
};

// Sets a glyph's bits into its cell, the baseline at the strike's ascent.
// Strike::find has checked that the bits lie inside the file.
void DrawImage(const uint8_t *bits, const GlyphImage &image, FontCells &cells, uint8_t *cell) {
    const int top = cells.ascent - image.bearingY;
    const size_t rowBits = image.byteAligned ? (static_cast<size_t>(image.width) + 7) / 8 * 8
                                             : static_cast<size_t>(image.width);
    for (int r = 0; r < image.height; ++r) {
        const int y = top + r;
        if (y < 0 || y >= cells.cellHeight) continue;
        uint8_t *row = cell + y * cells.cellWidth;
        const size_t first = static_cast<size_t>(r) * rowBits;
        for (int c = std::max(0, -image.bearingX); c < image.width; ++c) {
            const int x = image.bearingX + c;
            if (x >= cells.cellWidth) break;
            const size_t bit = first + static_cast<size_t>(c);
            if (bits[bit / 8] & (0x80 >> (bit % 8))) row[x] = 255;
        }
    }
}

}  // namespace

std::optional<FontCells> ReadBitmapFontFile(const std::string &file, const std::string &family,
                                            int pixelSize, std::string *error) {
    auto fail = [&](const std::string &why) {
        if (error) *error = why;
        return std::nullopt;
    };
    const char *why = nullptr;
    MappedFile mapped(file, why);
    if (!mapped.data())
        return fail("cannot open the font file " + file + (why ? std::string(" (") + why + ")" : ""));
    FontBytes bytes(mapped.data(), mapped.size());
    if (bytes.u32(0) != 0x00010000) return fail("the font " + file + " is not a bitmap font file");
    const Table locations = FindTable(bytes, Tag("EBLC")), data = FindTable(bytes, Tag("EBDT"));
    const std::string found = FamilyName(bytes, FindTable(bytes, Tag("name")));
    const bool outlines = FindTable(bytes, Tag("glyf")).present() ||
                          FindTable(bytes, Tag("CFF ")).present() ||
                          FindTable(bytes, Tag("CFF2")).present();
    if (found.empty() || strcasecmp(found.c_str(), family.c_str()) != 0 || outlines ||
        !locations.present() || !data.present())
        return fail("the font " + file + " is not the bitmap face \"" + family + "\"");

    // The strike as high as the size asked for.
    std::optional<Strike> strike;
    const uint32_t strikes = bytes.u32(locations.offset + 4);
    for (uint32_t i = 0; i < strikes && !bytes.bad && !strike; ++i) {
        Strike candidate(bytes, locations, data, locations.offset + 8 + 48 * static_cast<size_t>(i));
        if (candidate.height() == pixelSize) strike.emplace(candidate);
    }
    if (!strike) return fail("the font " + file + " has no strike of " + std::to_string(pixelSize) + " pixels");
    if (!strike->monochrome()) return fail("the font " + file + " holds bitmaps of a kind not read here");

    // The cell: the strike's height, and the advance of 'M' as the pitch.
    FontCells cells;
    cells.family = found;
    cells.ascent = strike->ascender();
    int descent = strike->descender();
    if (cells.ascent <= 0) {  // some strikes carry no vertical metrics
        cells.ascent = strike->height() * 3 / 4;
        descent = strike->height() - cells.ascent;
    }
    CharacterMap characters(bytes, FindTable(bytes, Tag("cmap")));
    GlyphImage image;
    int width = 0;
    if (const uint32_t m = characters.glyph('M'); m != 0 && strike->find(m, &image)) width = image.advance;
    if (width <= 0) width = strike->maxAdvance();
    if (!cells.allocate(width, cells.ascent + descent))
        return fail("the font " + file + " has unusable metrics");
    cells.internalLeading = std::max(0, cells.cellHeight - strike->pixelsPerEm());

    for (int code = 0; code < 256; ++code) {
        const uint8_t ansi = static_cast<uint8_t>(code);
        // Controls and characters the face lacks show its default glyph.
        const uint32_t glyph = HasNoPicture(ansi) ? 0 : characters.glyph(AnsiToUnicode(ansi));
        uint8_t *cell = cells.cell(ansi);
        bool drawn = strike->find(glyph, &image);
        if (drawn) DrawImage(mapped.data() + image.bits, image, cells, cell);
        if (glyph == 0 && drawn) drawn = CellHasInk(cell, cells.cellWidth, cells.cellHeight);
        if (!drawn) {
            std::fill(cell, cell + cells.cellWidth * cells.cellHeight, 0);
            DrawBoxGlyph(cell, cells.cellWidth, cells.cellHeight, cells.ascent);
        }
    }
    if (strike->unreadable) return fail("the font " + file + " holds bitmaps of a kind not read here");
    if (bytes.bad) return fail("the font " + file + " is damaged");
    return cells;
}

}  // namespace win
