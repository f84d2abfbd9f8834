// The largest desktop text the clipboard takes in, counted as it arrives so
// that a reader stops at once when a text goes past it. No program here can
// paste more: lines are counted in 16 bits, and the fullest text a program
// can hold as lines, 32,767 lines of 32,767 characters, makes about 1 GB of
// CF_TEXT. The line bound leaves room above 32,767 so that a text a little
// too long for the document is still read and refused by the program with
// its own message.
#pragma once
#include <cstddef>
#include <string_view>

namespace win {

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
        for (unsigned char byte : utf8) {
            // Each character becomes one byte of CF_TEXT, an LF at most two (CR LF).
            if ((byte & 0xC0) != 0x80) ++bytes_;
            if (byte == '\n') ++lineEnds_, ++bytes_;
        }
        return lineEnds_ <= maxLineEnds_ && bytes_ <= maxBytes_;
    }

private:
    size_t maxLineEnds_, maxBytes_;
    size_t lineEnds_ = 0;
    size_t bytes_ = 0;
};

}  // namespace win
