// SPDX-License-Identifier: MIT
// What a text was, kept without the text: its size and a hash of its
// bytes. The clipboard recognises a desktop text it has seen (or handed
// over) by it, so that a large text is not held a second time only to be
// compared. Two different texts of the same size share a digest about
// once in 2^64.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

namespace win {

class TextDigest {
public:
    TextDigest() : TextDigest(std::string_view()) {}  // the empty text's
    explicit TextDigest(std::string_view text)
        : size_(text.size()), hash_(std::hash<std::string_view>{}(text)) {}
    bool operator==(const TextDigest &other) const {
        return size_ == other.size_ && hash_ == other.hash_;
    }
    bool operator!=(const TextDigest &other) const { return !(*this == other); }

private:
    size_t size_;
    size_t hash_;
};

}  // namespace win
