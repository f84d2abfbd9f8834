// SPDX-License-Identifier: MIT
// The scan of one line against the plain character-by-character search it
// must agree with: every start column tried in turn, restarting one column
// further after a failed comparison. Random lines and texts over a small
// alphabet (so that partial and overlapping matches abound), exact and
// ignoring case, from every start column; and lines longer than the
// editing form holds.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "search/SearchScan.h"

namespace {

unsigned char Upper(unsigned char c) {
    char one[2] = {static_cast<char>(c), 0};
    AnsiUpper(one);
    return static_cast<unsigned char>(one[0]);
}

int PlainScan(const std::string &line, int from, const std::string &text, bool ignoreCase) {
    auto same = [&](char a, char b) {
        auto x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
        return ignoreCase ? Upper(x) == Upper(y) : x == y;
    };
    for (int p = from; p + static_cast<int>(text.size()) <= static_cast<int>(line.size()); ++p) {
        size_t k = 0;
        while (k < text.size() && same(line[p + k], text[k])) ++k;
        if (k == text.size()) return p;
    }
    return -1;
}

std::string RandomText(std::mt19937 &random, int maxLength) {
    static const char kAlphabet[] = "aAbB\xe9\xc9\xdf";
    std::uniform_int_distribution<int> length(1, maxLength), pick(0, 6);
    std::string s(static_cast<size_t>(length(random)), ' ');
    for (char &c : s) c = kAlphabet[pick(random)];
    return s;
}

TEST(SearchScanTest, AgreesWithThePlainScan) {
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string line = RandomText(random, 40), text = RandomText(random, 4);
        bool ignoreCase = round % 2;
        SearchPattern pattern;
        PreparePattern(&pattern, text.c_str(), ignoreCase);
        for (int from = 0; from <= static_cast<int>(line.size()); ++from)
            ASSERT_EQ(ScanLine(line.c_str(), static_cast<SHORT>(line.size()), static_cast<SHORT>(from),
                               &pattern),
                      PlainScan(line, from, text, ignoreCase))
                << "\"" << text << "\" in \"" << line << "\" from " << from
                << (ignoreCase ? ", ignoring case" : "");
    }
}

// A line longer than the editing form, with one occurrence placed at every
// column around the places where a long line is taken in parts.
TEST(SearchScanTest, FindsMatchesAnywhereInALongLine) {
    for (int textLength : {1, 2, 41, 80}) {
        std::string text(static_cast<size_t>(textLength), 'b');
        text[0] = 'A';
        for (int at = 150; at + textLength <= 800; ++at) {
            std::string line(800, 'b');
            line.replace(static_cast<size_t>(at), text.size(), text);
            line[static_cast<size_t>(at)] = 'a';  // of the other case
            for (SHORT ignoreCase : {0, 1}) {
                SearchPattern pattern;
                PreparePattern(&pattern, text.c_str(), ignoreCase);
                for (int from : {0, 149, at})
                    ASSERT_EQ(ScanLine(line.c_str(), 800, static_cast<SHORT>(from), &pattern),
                              PlainScan(line, from, text, ignoreCase))
                        << textLength << " characters at " << at << " from " << from
                        << (ignoreCase ? ", ignoring case" : "");
            }
        }
    }
}

}  // namespace
