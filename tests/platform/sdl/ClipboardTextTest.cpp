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
        {"no final line end", "a\r\nb", "a\nb"},
        {"empty lines", "\r\n\r\n", "\n\n"},
        {"lone CR stays", "a\rb\r\n", "a\rb\n"},
        {"Latin-1 range", "caf\xE9 \xFF\r\n", "caf\xC3\xA9 \xC3\xBF\n"},
        {"Windows-1252 extras", "\x80 \x85 \x99", "\xE2\x82\xAC \xE2\x80\xA6 \xE2\x84\xA2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnsiCrLfToUtf8Lf(c.ansi), c.utf8);
        EXPECT_EQ(Utf8ToAnsiCrLf(c.utf8), c.ansi);
    }
}

TEST(ClipboardText, DesktopTextIsNormalisedToCfText) {
    struct Case {
        const char *name;
        std::string utf8, ansi;
    } cases[] = {
        {"lone LF", "a\nb\n", "a\r\nb\r\n"},
        {"CR LF kept", "a\r\nb", "a\r\nb"},
        {"mixed", "a\nb\r\nc\n", "a\r\nb\r\nc\r\n"},
        {"leading LF", "\nx", "\r\nx"},
        {"no ANSI byte", "\xD0\x96 \xE2\x86\x92 \xF0\x9F\x98\x80", "? ? ?"},
        {"malformed", "a\xC3", "a?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToAnsiCrLf(c.utf8), c.ansi);
    }
}

TEST(ClipboardText, CfTextStopsAtNul) {
    EXPECT_EQ(AnsiCrLfToUtf8Lf(std::string("ab\r\n\0cd", 7)), "ab\n");
}

TEST(ClipboardText, EveryByteButNulSurvivesTheRoundTrip) {
    // Every byte, with LF only as part of CR LF (a lone LF becomes CR LF).
    std::string all;
    for (int c = 1; c < 256; ++c) {
        if (c == '\n') all += '\r';
        all += static_cast<char>(c);
    }
    const std::string utf8 = AnsiCrLfToUtf8Lf(all);
    EXPECT_EQ(utf8.find("\r\n"), std::string::npos);
    EXPECT_EQ(Utf8ToAnsiCrLf(utf8), all);
}

}  // namespace
}  // namespace win
