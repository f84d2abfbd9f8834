// SPDX-License-Identifier: MIT
// The conversions between CF_TEXT and the desktop's text: texts that make
// the round trip, desktop texts normalised to CF_TEXT, and exactly the texts
// the header names as not coming back unchanged.
#include <gtest/gtest.h>

#include "sdl/ClipboardText.h"

namespace win {
namespace {

TEST(ClipboardText, ConvertsLineEndsAndCharacterSets) {
    struct Case {
        const char *name;
        std::string ansi;  // CF_TEXT
        std::string utf8;  // the desktop's text
    } cases[] = {
        {"empty", "", ""},
        {"lines", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"empty lines", "\r\n\r\n", "\n\n"},
        {"lone CR stays", "a\rb\r\n", "a\rb\n"},
        {"Latin-1 range", "caf\xE9 \xFF\r\n", "caf\xC3\xA9 \xC3\xBF\n"},
        {"Windows-1252 extras", "\x80 \x85 \x99\r\n", "\xE2\x82\xAC \xE2\x80\xA6 \xE2\x84\xA2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnsiCrLfToUtf8Lf(c.ansi), c.utf8);
        EXPECT_EQ(Utf8ToAnsiCrLf(c.utf8), c.ansi);
    }
}

TEST(ClipboardText, DesktopTextIsNormalisedToCfTextWithAFinalLineEnd) {
    struct Case {
        const char *name;
        std::string utf8, ansi;
    } cases[] = {
        {"lone LF", "a\nb\n", "a\r\nb\r\n"},
        {"CR LF kept", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"mixed", "a\nb\r\nc\n", "a\r\nb\r\nc\r\n"},
        {"leading LF", "\nx\n", "\r\nx\r\n"},
        {"no final line end", "a\nb", "a\r\nb\r\n"},
        {"one word", "word", "word\r\n"},
        {"ends in a lone CR", "a\r", "a\r\r\n"},
        {"no ANSI byte", "\xD0\x96 \xE2\x86\x92 \xF0\x9F\x98\x80\n", "? ? ?\r\n"},
        {"malformed", "a\xC3", "a?\r\n"},
        {"NUL bytes, the lines after them kept", std::string("a\0b\n\0\nc", 7),
         "a?b\r\n?\r\nc\r\n"},
        {"overlong forms",
         "a\xC0\x80"
         "b\xE0\x80\xAF\n",
         "a?b?\r\n"},
        // Runs of ASCII longer than a word, broken at every place in one.
        {"long lines", "abcdefghijklmnopqrstu\nvwxyz0123456789\r\n",
         "abcdefghijklmnopqrstu\r\nvwxyz0123456789\r\n"},
        {"characters and NULs after long runs",
         std::string("abcdefgh\xC3\xA9ijklmnopq\0rstuvwxyz012345\xD0\x96z\n", 39),
         "abcdefgh\xE9ijklmnopq?rstuvwxyz012345?z\r\n"},
        {"a long last line", "0123456789abcdef", "0123456789abcdef\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToAnsiCrLf(c.utf8), c.ansi);
    }
    // CF_UTF8TEXT comes in by the same runs, each character kept.
    for (size_t at = 0; at < 20; at++) {
        std::string utf8 = std::string(at, 'a') + "\xCE\xB1" + std::string(20 - at, 'b') +
                           std::string(1, '\0') + "\n" + std::string(at, 'c');
        std::string crLf = std::string(at, 'a') + "\xCE\xB1" + std::string(20 - at, 'b') + "?\r\n" +
                           std::string(at, 'c') + (at ? "\r\n" : "");
        EXPECT_EQ(Utf8ToUtf8CrLf(utf8), crLf) << "at " << at;
    }
}

// CF_UTF8TEXT keeps every character both ways; a byte that is not part of
// a well-formed character goes either way as its Windows-1252 character.
TEST(ClipboardText, Utf8TextKeepsItsCharactersAndMendsMalformedBytes) {
    struct Case {
        const char *name;
        std::string crLf;  // CF_UTF8TEXT
        std::string lf;    // the desktop's text
    } both[] = {
        {"Greek lines", "\xCE\xB1\xCE\xB2\r\n\xCE\xB3\r\n", "\xCE\xB1\xCE\xB2\n\xCE\xB3\n"},
        {"an emoji, a lone CR", "\xF0\x9F\x98\x80\ra\r\n", "\xF0\x9F\x98\x80\ra\n"},
    };
    for (const Case &c : both) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8CrLfToUtf8Lf(c.crLf), c.lf);
        EXPECT_EQ(Utf8ToUtf8CrLf(c.lf), c.crLf);
    }
    struct Mended {
        const char *name;
        std::string bytes, lf, crLf;  // the bytes going out (as CF_UTF8TEXT) and coming in
    } mended[] = {
        {"a lead byte alone", "\xCE\r\n", "\xC3\x8E\n", "\xC3\x8E\r\n"},
        {"cut short at the end", "a\xC3", "a\xC3\x83", "a\xC3\x83\r\n"},
        {"overlong", "\xC0\x80", "\xC3\x80\xE2\x82\xAC", "\xC3\x80\xE2\x82\xAC\r\n"},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC",
         "\xC3\xAD\xC2\xA0\xE2\x82\xAC\r\n"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC",
         "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC\r\n"},
    };
    for (const Mended &c : mended) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8CrLfToUtf8Lf(c.bytes), c.lf);
        EXPECT_EQ(Utf8ToUtf8CrLf(c.bytes), c.crLf);
    }
}

// Every text the header lists, and nothing else, changes on the way.
TEST(ClipboardText, OnlyTheTextsNamedDoNotComeBackUnchanged) {
    struct Case {
        const char *name;
        std::string ansi, back;
    } cases[] = {
        {"a lone LF", "a\nb\r\n", "a\r\nb\r\n"},
        {"a CR before CR LF", "a\r\r\nb\r\n", "a\r\nb\r\n"},
        {"no final line end", "a\r\nb", "a\r\nb\r\n"},
        {"text after the NUL", std::string("ab\r\n\0cd", 7), "ab\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToAnsiCrLf(AnsiCrLfToUtf8Lf(c.ansi)), c.back);
    }
    // Every byte but NUL survives otherwise: LF only as part of CR LF, no
    // CR before a pair, an LF last.
    std::string all;
    for (int c = 1; c < 256; ++c) {
        if (c == '\n' || c == '\r') continue;
        all += static_cast<char>(c);
        all += "\r\r\t";  // lone CRs, not before a pair
    }
    all += "\r\n";
    const std::string utf8 = AnsiCrLfToUtf8Lf(all);
    EXPECT_EQ(utf8.find("\r\n"), std::string::npos);
    EXPECT_EQ(Utf8ToAnsiCrLf(utf8), all);
}

}  // namespace
}  // namespace win
