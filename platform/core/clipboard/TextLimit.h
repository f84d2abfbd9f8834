// SPDX-License-Identifier: MIT
// The largest desktop text the clipboard takes in, counted as it arrives so
// that a reader stops at once when a text goes past it. No program here can
// paste more: lines are counted in 16 bits, and the fullest text a program
// can hold as lines, 32,767 lines of 32,767 characters, makes about 1 GB of
// CF_TEXT. The line bound leaves room above 32,767 so that a text a little
// too long for the document is still read and refused by the program with
// its own message. A text past the line bound alone is still counted to
// its end (its bytes not kept), so that the refusal can say how many lines
// it holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace win {

// What is known of a text given up for its size: its lines, counted to its
// end when `whole` (else it holds more).
struct TextPastLimit {
    size_t lines;
    bool whole;
};

class TextLimit {
public:
    static constexpr size_t kMaxLineEnds = 65535;
    static constexpr size_t kMaxBytes = size_t(32767) * (32767 + 2);  // as CF_TEXT

    // Tests count against limits of their own.
    explicit TextLimit(size_t maxLineEnds = kMaxLineEnds, size_t maxBytes = kMaxBytes)
        : maxLineEnds_(maxLineEnds), maxBytes_(maxBytes) {}

    // Counts the next UTF-8 bytes of the text (LF line ends); false once the
    // text so far is past the limit.
    bool take(std::string_view utf8) {
        // Each character becomes one byte of CF_TEXT, an LF at most two
        // (CR LF): the bytes that are not followers of a character, and
        // the LFs once more. Sixteen bytes at a time, each counted in a
        // byte of its own until it could overflow.
        const size_t n = utf8.size();
        size_t i = 0;
        while (n - i >= 16) {
            Bytes16 followers = {}, lfs = {};
            const size_t from = i;
            for (int round = 0; round < 255 && n - i >= 16; ++round, i += 16) {
                Bytes16 bytes;
                std::memcpy(&bytes, utf8.data() + i, sizeof bytes);
                followers -= reinterpret_cast<Bytes16>((bytes & 0xC0) == 0x80);  // 10xxxxxx
                lfs -= reinterpret_cast<Bytes16>(bytes == '\n');
            }
            const size_t lineEnds = Sum(lfs);
            lineEnds_ += lineEnds;
            bytes_ += (i - from) - Sum(followers) + lineEnds;
        }
        for (; i < n; ++i) {
            const unsigned char byte = static_cast<unsigned char>(utf8[i]);
            if ((byte & 0xC0) != 0x80) ++bytes_;
            if (byte == '\n') ++lineEnds_, ++bytes_;
        }
        if (!utf8.empty()) openLine_ = utf8.back() != '\n';
        return fits();
    }
    bool fits() const { return lineEnds_ <= maxLineEnds_ && !pastBytes(); }
    // Past the bound of bytes, which ends even the counting of lines.
    bool pastBytes() const { return bytes_ > maxBytes_; }
    // The lines so far, a last one without a line end counted too (it
    // gains one as CF_TEXT).
    size_t lines() const { return lineEnds_ + (openLine_ ? 1 : 0); }

private:
    using Bytes16 = unsigned char __attribute__((vector_size(16)));

    // The sum of sixteen byte counts.
    static size_t Sum(Bytes16 counts) {
        size_t sum = 0;
        for (int k = 0; k < 16; ++k) sum += counts[k];
        return sum;
    }

    size_t maxLineEnds_, maxBytes_;
    size_t lineEnds_ = 0;
    size_t bytes_ = 0;
    bool openLine_ = false;
};

}  // namespace win
