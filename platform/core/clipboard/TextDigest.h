// SPDX-License-Identifier: MIT
// What a text was, kept without the text: its size and a hash of its
// bytes. The clipboard recognises a desktop text it has seen (or handed
// over) by it, so that a large text is not held a second time only to be
// compared. Two different texts of the same size share a digest about
// once in 2^64.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace win {

class TextDigest {
public:
    TextDigest() : TextDigest(std::string_view()) {}  // the empty text's
    explicit TextDigest(std::string_view text) : size_(text.size()), hash_(Hash(text)) {}
    bool operator==(const TextDigest &other) const {
        return size_ == other.size_ && hash_ == other.hash_;
    }
    bool operator!=(const TextDigest &other) const { return !(*this == other); }

private:
    // xxHash64 (seed 0) of the bytes as they lie in memory: four lanes of
    // eight bytes mixed by multiplication side by side, several times as
    // fast as the standard library's hash over the large texts a paste
    // brings.
    static uint64_t Hash(std::string_view text) {
        const uint64_t k1 = 11400714785074694791ull, k2 = 14029467366897019727ull,
                       k3 = 1609587929392839161ull, k4 = 9650029242287828579ull,
                       k5 = 2870177450012600261ull;
        const auto word = [](const char *p) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            return w;
        };
        const auto round = [&](uint64_t acc, uint64_t in) {
            return std::rotl(acc + in * k2, 31) * k1;
        };
        const char *p = text.data();
        const char *end = p + text.size();
        uint64_t h;
        if (text.size() >= 32) {
            uint64_t v1 = k1 + k2, v2 = k2, v3 = 0, v4 = 0 - k1;
            for (; end - p >= 32; p += 32) {
                v1 = round(v1, word(p));
                v2 = round(v2, word(p + 8));
                v3 = round(v3, word(p + 16));
                v4 = round(v4, word(p + 24));
            }
            h = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
            for (uint64_t lane : {v1, v2, v3, v4}) h = (h ^ round(0, lane)) * k1 + k4;
        } else {
            h = k5;
        }
        h += text.size();
        for (; end - p >= 8; p += 8) h = std::rotl(h ^ round(0, word(p)), 27) * k1 + k4;
        if (end - p >= 4) {
            uint32_t w;
            std::memcpy(&w, p, 4);
            h = std::rotl(h ^ (uint64_t(w) * k1), 23) * k2 + k3;
            p += 4;
        }
        for (; p < end; ++p) h = std::rotl(h ^ (static_cast<unsigned char>(*p) * k5), 11) * k1;
        h = (h ^ (h >> 33)) * k2;
        h = (h ^ (h >> 29)) * k3;
        return h ^ (h >> 32);
    }

    size_t size_;
    uint64_t hash_;
};

}  // namespace win
