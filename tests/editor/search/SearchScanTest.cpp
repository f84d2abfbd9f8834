// The scan of one line against the plain character-by-character search it
// must agree with: every start column tried in turn, restarting one column
// further after a failed comparison. Random lines and texts over a small
// alphabet (so that partial and overlapping matches abound), exact and
// ignoring case, from every start column.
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
            ASSERT_EQ(ScanLine(line.c_str(), static_cast<SHORT>(from), &pattern),
                      PlainScan(line, from, text, ignoreCase))
                << "\"" << text << "\" in \"" << line << "\" from " << from
                << (ignoreCase ? ", ignoring case" : "");
    }
}

}  // namespace
