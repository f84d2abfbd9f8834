// SPDX-License-Identifier: MIT
// The bitmap font reader refuses a damaged file with a reason, reading
// nothing outside it (the sanitizer build sees any read past its end).
// The damaged files are copies of Debian's Terminus file, cut short or with
// an offset of its bitmap index pointing away.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/text/BitmapFontFile.h"

namespace win {
namespace {

const char kTerminus[] = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";

uint32_t Read32(const std::vector<char> &bytes, size_t at) {
    uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<uint8_t>(bytes[at + k]);
    return value;
}

void Write32(std::vector<char> &bytes, size_t at, uint32_t value) {
    for (size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(value >> (24 - 8 * k));
}

// Where the bitmap index (EBLC) starts in the file.
size_t BitmapIndexOffset(const std::vector<char> &bytes) {
    const size_t tables = static_cast<uint8_t>(bytes[4]) << 8 | static_cast<uint8_t>(bytes[5]);
    for (size_t i = 0; i < tables; ++i)
        if (std::string(&bytes[12 + 16 * i], 4) == "EBLC") return Read32(bytes, 12 + 16 * i + 8);
    return 0;
}

TEST(BitmapFontFile, DamagedFileIsRefusedWithAReason) {
    std::ifstream in(kTerminus, std::ios::binary);
    if (!in) GTEST_SKIP() << "no " << kTerminus << " here";
    const std::vector<char> original{std::istreambuf_iterator<char>(in), {}};
    const size_t index = BitmapIndexOffset(original);
    ASSERT_GT(index, 0u);
    // The records of the strikes follow the index's 8-byte header, 48 bytes
    // each: the offset of the strike's subtable array (+0) and its pixels
    // per em (+45). The 16-pixel strike is the one read.
    size_t record = 0;
    for (uint32_t s = 0, strikes = Read32(original, index + 4); s < strikes && !record; ++s)
        if (original[index + 8 + 48 * s + 45] == 16) record = index + 8 + 48 * s;
    ASSERT_GT(record, 0u);
    const size_t array = index + Read32(original, record);
    const size_t firstSubtable = array + Read32(original, array + 4);

    struct Case {
        const char *what;
        std::vector<char> bytes;
    };
    std::vector<Case> cases;
    for (size_t keep : {size_t(0), size_t(12), size_t(200), original.size() / 2, original.size() - 100})
        cases.push_back({"cut short", std::vector<char>(original.begin(), original.begin() + keep)});
    auto damaged = [&](const char *what, size_t at, uint32_t value) {
        Case c{what, original};
        Write32(c.bytes, at, value);
        cases.push_back(c);
    };
    damaged("subtable array beyond the end", record, 0x7FFFFF00);
    damaged("bitmaps beyond the end", firstSubtable + 4, 0x7FFFFF00);

    char directory[] = "/tmp/tamsa-fontfile-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string path = std::string(directory) + "/face.otb";
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ", " << c.bytes.size() << " bytes");
        std::ofstream(path, std::ios::binary).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        std::string error;
        EXPECT_FALSE(ReadBitmapFontFile(path, "Terminus", 16, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // The copy itself, whole, reads.
    std::ofstream(path, std::ios::binary).write(original.data(), static_cast<std::streamsize>(original.size()));
    std::string error;
    EXPECT_TRUE(ReadBitmapFontFile(path, "Terminus", 16, &error)) << error;
    unlink(path.c_str());
    rmdir(directory);
}

// Read at start: a FIFO, a device or a directory in the font file's place
// is refused at once with its reason (a FIFO would hold the open, a device
// the reading, without end).
TEST(BitmapFontFile, APipeADeviceOrADirectoryIsRefusedWithoutWaiting) {
    char directory[] = "/tmp/tamsa-fontfile-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string base = directory;
    ASSERT_EQ(mkfifo((base + "/fifo.otb").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", (base + "/zero.otb").c_str()), 0);
    ASSERT_EQ(mkdir((base + "/dir.otb").c_str(), 0755), 0);
    const struct {
        const char *name, *why;
    } cases[] = {{"fifo.otb", "it is a pipe"}, {"zero.otb", "it is a device"}, {"dir.otb", "it is a directory"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ReadBitmapFontFile(base + "/" + c.name, "Terminus", 16, &error));
        EXPECT_NE(error.find(std::string("(") + c.why + ")"), std::string::npos) << error;
        unlink((base + "/" + c.name).c_str());
    }
    rmdir((base + "/dir.otb").c_str());
    rmdir(directory);
}

}  // namespace
}  // namespace win
