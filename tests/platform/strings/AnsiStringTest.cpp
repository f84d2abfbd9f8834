// SPDX-License-Identifier: MIT
// The ANSI string calls: copy, append, length, the two comparisons, stepping
// and the case mapping of Windows-1252 (accented letters included).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "win/win.h"

namespace {

TEST(AnsiStringTest, CopyAppendAndLength) {
    char buffer[32] = "junk junk junk";
    EXPECT_EQ(lstrcpy(buffer, "Tamsa"), buffer);
    EXPECT_STREQ(buffer, "Tamsa");
    EXPECT_EQ(lstrcat(buffer, " - \xE9t\xE9"), buffer);  // "été"
    EXPECT_STREQ(buffer, "Tamsa - \xE9t\xE9");
    EXPECT_EQ(lstrlen(buffer), 11);
    EXPECT_EQ(lstrcat(buffer, ""), buffer);
    EXPECT_EQ(lstrlen(buffer), 11);
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcpy(buffer, nullptr), buffer);  // a null source is the empty string
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
}

struct CompareCase {
    const char *a, *b;
    int exact, folded;  // signs of lstrcmp and lstrcmpi
};

TEST(AnsiStringTest, CompareExactlyAndWithoutCase) {
    const CompareCase cases[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 1, 0},
        {"abc", "abd", -1, -1},
        {"ab", "abc", -1, -1},
        {"", "", 0, 0},
        {"", "a", -1, -1},
        {"\xE9t\xE9", "\xC9T\xC9", 1, 0},        // été ÉTÉ
        {"\xFF", "\x9F", 1, 0},                  // ÿ Ÿ
        {"\x9A\x9C\x9E", "\x8A\x8C\x8E", 1, 0},  // šœž ŠŒŽ
        {"\xF7", "\xD7", 1, 1},                  // ÷ × are no pair
        {"\xDF", "SS", 1, 1},                    // ß has no upper case
        {"\xE9", "z", 1, 1},                     // bytes above 0x7F sort after ASCII
        {"_", "a", -1, 1},                       // folded to upper case: '_' > 'A'
        {"FILE.TXT", "file.txt", -1, 0},
    };
    for (const CompareCase &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(lstrcmp(c.a, c.b), c.exact);
        EXPECT_EQ(lstrcmp(c.b, c.a), -c.exact);
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.folded);
        EXPECT_EQ(lstrcmpi(c.b, c.a), -c.folded);
    }
}

TEST(AnsiStringTest, CaseMappingCoversTheAccentedLetters) {
    char text[] =
        "abcxyz ABCXYZ 09 \xE0\xE7\xE9\xF1\xF6\xF8\xFE \xC0\xC7\xC9\xD1\xD6\xD8\xDE "
        "\xF7\xD7\xDF\xFF\x9F\x9A\x8A\x9C\x8C\x9E\x8E\xB5\xAA";
    const char upper[] =
        "ABCXYZ ABCXYZ 09 \xC0\xC7\xC9\xD1\xD6\xD8\xDE \xC0\xC7\xC9\xD1\xD6\xD8\xDE "
        "\xF7\xD7\xDF\x9F\x9F\x8A\x8A\x8C\x8C\x8E\x8E\xB5\xAA";
    const char lower[] =
        "abcxyz abcxyz 09 \xE0\xE7\xE9\xF1\xF6\xF8\xFE \xE0\xE7\xE9\xF1\xF6\xF8\xFE "
        "\xF7\xD7\xDF\xFF\xFF\x9A\x9A\x9C\x9C\x9E\x9E\xB5\xAA";
    EXPECT_EQ(AnsiUpper(text), text);
    EXPECT_STREQ(text, upper);
    EXPECT_EQ(AnsiLower(text), text);
    EXPECT_STREQ(text, lower);

    // Every byte: upper and lower are each other's inverse where they change.
    for (int c = 1; c < 256; ++c) {
        SCOPED_TRACE(c);
        auto u = reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t(c))));
        auto l = reinterpret_cast<uintptr_t>(AnsiLower(reinterpret_cast<LPSTR>(uintptr_t(c))));
        if (u != uintptr_t(c)) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiLower(reinterpret_cast<LPSTR>(u))),
                      uintptr_t(c));
        }
        if (l != uintptr_t(c)) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(l))),
                      uintptr_t(c));
        }
    }
    // The character-in-a-pointer form.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t(0xE9)))),
              0xC9u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiLower(reinterpret_cast<LPSTR>(uintptr_t('Q')))),
              uintptr_t('q'));
}

TEST(AnsiStringTest, NextAndPrevStopAtTheEnds) {
    const char text[] = "ab";
    EXPECT_EQ(AnsiNext(text), text + 1);
    EXPECT_EQ(AnsiNext(text + 1), text + 2);
    EXPECT_EQ(AnsiNext(text + 2), text + 2);  // at the NUL
    EXPECT_EQ(AnsiPrev(text, text + 2), text + 1);
    EXPECT_EQ(AnsiPrev(text, text + 1), text);
    EXPECT_EQ(AnsiPrev(text, text), text);  // at the start
}

// The OEM set is the host's UTF-8: OemToAnsi shrinks in place, AnsiToOem
// gives the host's bytes back.
TEST(AnsiStringTest, OemConversionsGoBetweenTheHostsUtf8AndAnsi) {
    char text[32] = "R\xC3\xA9SUM\xC3\x89 \xE2\x82\xAC.TXT";  // RéSUMÉ €.TXT
    const std::string host = text;
    EXPECT_TRUE(OemToAnsi(text, text));
    EXPECT_STREQ(text, "R\xE9SUM\xC9 \x80.TXT");
    char back[3 * sizeof text + 1];
    EXPECT_TRUE(AnsiToOem(text, back));
    EXPECT_EQ(std::string(back), host);
    EXPECT_FALSE(OemToAnsi(nullptr, text));
    EXPECT_FALSE(AnsiToOem(text, nullptr));
}

}  // namespace
