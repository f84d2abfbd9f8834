// SPDX-License-Identifier: MIT
// The clipboard: who may open it, who owns its block, and the desktop's
// clipboard behind it.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/System.h"
#include "core/clipboard/TextLimit.h"
#include "headless/Headless.h"
#include "sdl/ClipboardText.h"
#include "win/testing/memory.h"
#include "win/win.h"

namespace {

HGLOBAL Block(const char *text) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::strcpy(static_cast<char *>(GlobalLock(h)), text);
    GlobalUnlock(h);
    return h;
}

std::string Read(HGLOBAL h) {
    std::string s = static_cast<const char *>(GlobalLock(h));
    GlobalUnlock(h);
    return s;
}

bool Put(HWND owner, const char *text, WORD format = CF_TEXT) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    HGLOBAL h = Block(text);
    bool set = SetClipboardData(format, h) == h;
    CloseClipboard();
    return set;
}

std::string Take(HWND owner, WORD format = CF_TEXT) {
    std::string s;
    EXPECT_TRUE(OpenClipboard(owner));
    if (HGLOBAL h = GetClipboardData(format)) s = Read(h);
    CloseClipboard();
    return s;
}

// A desktop that keeps a text as it is given, whatever its format; other
// programs change `content` (`has` false: the desktop holds something that
// is not text; `answers` false: the program holding it does not hand it
// over; `refuses`: it keeps the text it has when handed ours).
class FakeDesktop : public win::DesktopClipboard {
public:
    bool setText(const std::string &crLf, WORD) override {
        ++sets;
        if (refuses) return false;
        content = handed = crLf;
        has = true;
        return true;
    }
    bool hasText() override { return has && !content.empty(); }
    std::optional<Text> read(WORD) override {
        ++reads;
        if (!answers) return std::nullopt;
        const std::string text = has ? content : std::string();
        return Text{text, has && content == handed, win::TextDigest(text)};
    }
    std::string content, handed;
    bool has = false, answers = true, refuses = false;
    int sets = 0, reads = 0;
};

// A desktop that holds UTF-8 with LF line ends, as the real one does.
class ConvertingDesktop : public win::DesktopClipboard {
public:
    bool setText(const std::string &crLf, WORD format) override {
        utf8 = handed =
            format == CF_UTF8TEXT ? win::Utf8CrLfToUtf8Lf(crLf) : win::AnsiCrLfToUtf8Lf(crLf);
        return true;
    }
    bool hasText() override { return !utf8.empty(); }
    std::optional<Text> read(WORD format) override {
        return Text{format == CF_UTF8TEXT ? win::Utf8ToUtf8CrLf(utf8) : win::Utf8ToAnsiCrLf(utf8),
                    utf8 == handed, win::TextDigest(utf8)};
    }
    std::string utf8, handed;
};

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Start(320, 200);
        base = MemoryTestLiveBlocks();
    }
    void TearDown() override {
        win::Sys().clipboard.setDesktopForTests(nullptr);
        if (OpenClipboard(0)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    size_t base = 0;
};

HWND MakeWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ClipboardTest";
    RegisterClass(&wc);
    return CreateWindow("ClipboardTest", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr);
}

TEST_F(Clipboard, OpensForOneWindowAtATime) {
    const HWND a = MakeWindow(), b = MakeWindow();
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard());
    HGLOBAL h = Block("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), 0);  // not open: the caller keeps its block
    GlobalFree(h);
    EXPECT_TRUE(OpenClipboard(a));
    EXPECT_FALSE(OpenClipboard(b));
    EXPECT_TRUE(OpenClipboard(a));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(b));
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
    EXPECT_TRUE(CloseClipboard());
    // A window destroyed with the clipboard open gives it up.
    EXPECT_TRUE(OpenClipboard(a));
    DestroyWindow(a);
    EXPECT_TRUE(OpenClipboard(b));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(MemoryTestLiveBlocks(), base);
}

TEST_F(Clipboard, OwnsItsBlockAndFreesItWhenEmptiedOrReplaced) {
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(0));
    HGLOBAL first = Block("first");
    EXPECT_EQ(SetClipboardData(CF_TEXT, first), first);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_TEXT), first);  // lent, the same block
    HGLOBAL second = Block("second");
    SetClipboardData(CF_TEXT, second);  // replaces and frees the first
    EXPECT_EQ(MemoryTestLiveBlocks(), base + 1);
    EXPECT_EQ(SetClipboardData(2, second), 0);  // only text
    CloseClipboard();
    EXPECT_EQ(Take(0), "second");
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(MemoryTestLiveBlocks(), base);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(Clipboard, TheDesktopsTextComesInAndOursGoesOut) {
    FakeDesktop desktop;
    win::Sys().clipboard.setDesktopForTests(&desktop);
    const char *lines = "ab\r\n\r\nc\r\n";
    ASSERT_TRUE(Put(0, lines));
    EXPECT_EQ(desktop.content, lines);
    EXPECT_EQ(desktop.sets, 1);
    // Our own text reads back as the very block we gave.
    ASSERT_TRUE(OpenClipboard(0));
    HGLOBAL ours = GetClipboardData(CF_TEXT);
    EXPECT_EQ(Read(ours), lines);
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_EQ(GetClipboardData(CF_TEXT), ours);
    CloseClipboard();
    EXPECT_EQ(desktop.sets, 1);  // reading hands nothing out

    // Another program copies: a new block with its text; ours is freed.
    desktop.content = "from elsewhere";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(Take(0), "from elsewhere");
    EXPECT_EQ(MemoryTestLiveBlocks(), base + 1);
    // A block lent out stays while the clipboard is open.
    ASSERT_TRUE(OpenClipboard(0));
    HGLOBAL lent = GetClipboardData(CF_TEXT);
    desktop.content = "newer";
    EXPECT_EQ(GetClipboardData(CF_TEXT), lent);
    CloseClipboard();
    EXPECT_EQ(Take(0), "newer");
    // The desktop's clipboard without text: none here either.
    desktop.has = false;
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(Take(0), "");
    EXPECT_EQ(MemoryTestLiveBlocks(), base);
    // Emptying hands the desktop an empty text.
    desktop.has = true;
    desktop.content = "x";
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(desktop.hasText());
}

// While the desktop holds what this program handed it, the program reads
// back its own bytes, even those the desktop's form cannot carry; text
// another program puts there comes in converted.
TEST_F(Clipboard, OurOwnTextComesBackByteForByteWhileTheDesktopHoldsIt) {
    ConvertingDesktop desktop;
    win::Sys().clipboard.setDesktopForTests(&desktop);
    const char *awkward = "a\r\r\nlone\nLF\r\nno end";
    ASSERT_TRUE(Put(0, awkward));
    EXPECT_EQ(desktop.utf8, "a\r\nlone\nLF\nno end");
    EXPECT_EQ(Take(0), awkward);
    EXPECT_EQ(Take(0), awkward);
    // Another program's text that converts to the same CF_TEXT as the
    // desktop's form of ours is told apart (compared as the desktop holds it).
    desktop.utf8 = "a\r\nlone\r\nLF\r\nno end";
    EXPECT_EQ(win::Utf8ToAnsiCrLf(desktop.utf8), win::Utf8ToAnsiCrLf(desktop.handed));
    EXPECT_EQ(Take(0), "a\r\nlone\r\nLF\r\nno end\r\n");
    desktop.utf8 = "caf\xC3\xA9 \xE2\x86\x92";
    EXPECT_EQ(Take(0), "caf\xE9 ?\r\n");
    EXPECT_EQ(MemoryTestLiveBlocks(), base + 1);
}

// The one text is lent in the format it was given in, as the very block,
// and in the other converted: UTF-8 to CF_TEXT loses what Windows-1252
// lacks, CF_TEXT to UTF-8 nothing.
TEST_F(Clipboard, TheTextIsGivenInEitherFormat) {
    const char *greek = "\xCE\xB1\xCE\xB2 caf\xC3\xA9\r\n";  // "αβ café"
    ASSERT_TRUE(OpenClipboard(0));
    HGLOBAL utf8 = Block(greek);
    ASSERT_EQ(SetClipboardData(CF_UTF8TEXT, utf8), utf8);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UTF8TEXT));
    EXPECT_EQ(GetClipboardData(CF_UTF8TEXT), utf8);
    HGLOBAL ansi = GetClipboardData(CF_TEXT);
    EXPECT_EQ(Read(ansi), "?? caf\xE9\r\n");
    EXPECT_EQ(GetClipboardData(CF_TEXT), ansi);  // made once
    CloseClipboard();
    ASSERT_TRUE(Put(0, "caf\xE9\r\n"));  // both blocks freed
    EXPECT_EQ(MemoryTestLiveBlocks(), base + 1);
    EXPECT_EQ(Take(0, CF_UTF8TEXT), "caf\xC3\xA9\r\n");
    EXPECT_EQ(Take(0), "caf\xE9\r\n");
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(MemoryTestLiveBlocks(), base);
}

// UTF-8 text reaches the desktop as UTF-8, comes back byte for byte while
// the desktop holds it (a malformed byte too, though the desktop was given
// it as Windows-1252), and another program's text comes in with every
// character in CF_UTF8TEXT.
TEST_F(Clipboard, Utf8TextGoesOutAndComesInWithItsCharacters) {
    ConvertingDesktop desktop;
    win::Sys().clipboard.setDesktopForTests(&desktop);
    const char *ours = "\xCE\xB1\r\n\xCE\r\n";  // α, then a lead byte alone
    ASSERT_TRUE(Put(0, ours, CF_UTF8TEXT));
    EXPECT_EQ(desktop.utf8, "\xCE\xB1\n\xC3\x8E\n");
    EXPECT_EQ(Take(0, CF_UTF8TEXT), ours);
    EXPECT_EQ(Take(0), "?\r\n?\r\n");
    desktop.utf8 = "\xCE\xB3\xCE\xB4\n\xF0\x9F\x98\x80";  // γδ, an emoji, no line end
    EXPECT_EQ(Take(0, CF_UTF8TEXT), "\xCE\xB3\xCE\xB4\r\n\xF0\x9F\x98\x80\r\n");
    EXPECT_EQ(Take(0), "??\r\n?\r\n");
    EXPECT_EQ(Take(0, CF_UTF8TEXT), "\xCE\xB3\xCE\xB4\r\n\xF0\x9F\x98\x80\r\n");
    EXPECT_EQ(MemoryTestLiveBlocks(), base + 1);
}

TEST_F(Clipboard, AShortageLeavesNoText) {
    FakeDesktop desktop;
    desktop.has = true;
    desktop.content = "text";
    win::Sys().clipboard.setDesktopForTests(&desktop);
    MemoryTestFailAllocation(1);
    EXPECT_EQ(Take(0), "");
    EXPECT_EQ(Take(0), "text");  // the next look tries again
}

// The program holding the desktop's clipboard may be slow to hand its text
// over: only GetClipboardData asks for it, and when it does not come the
// clipboard gives nothing and changes nothing, here or on the desktop.
TEST_F(Clipboard, ADesktopThatDoesNotAnswerChangesNothing) {
    FakeDesktop desktop;
    win::Sys().clipboard.setDesktopForTests(&desktop);
    desktop.has = true;
    desktop.content = "theirs";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(desktop.reads, 0);
    EXPECT_EQ(Take(0), "theirs");

    // Another text, not handed over: no data, and the one taken in stays.
    desktop.content = "slow";
    desktop.answers = false;
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(Take(0), "");
    EXPECT_EQ(MemoryTestLiveBlocks(), base + 1);
    desktop.answers = true;
    EXPECT_EQ(Take(0), "slow");

    // Ours handed over, then taken by a program that does not answer: our
    // old block is not given for its text, and the desktop keeps its text.
    ASSERT_TRUE(Put(0, "ours\r\n"));
    desktop.content = "later";
    desktop.answers = false;
    EXPECT_EQ(Take(0), "");
    EXPECT_EQ(desktop.sets, 1);
    EXPECT_EQ(desktop.content, "later");
    desktop.answers = true;
    EXPECT_EQ(Take(0), "later");
    EXPECT_EQ(MemoryTestLiveBlocks(), base + 1);
}

// A desktop that refuses our text keeps another program's; our block
// stays the clipboard's text until that text changes, even to another of
// the same size.
TEST_F(Clipboard, OurTextStaysWhileTheDesktopThatRefusedItKeepsItsOwn) {
    FakeDesktop desktop;
    win::Sys().clipboard.setDesktopForTests(&desktop);
    desktop.has = true;
    desktop.content = "theirs";
    EXPECT_EQ(Take(0), "theirs");
    desktop.refuses = true;
    ASSERT_TRUE(Put(0, "ours"));
    EXPECT_EQ(desktop.content, "theirs");
    EXPECT_EQ(Take(0), "ours");
    EXPECT_EQ(Take(0), "ours");
    desktop.content = "THEIRS";
    EXPECT_EQ(Take(0), "THEIRS");
    EXPECT_EQ(MemoryTestLiveBlocks(), base + 1);
}

// A desktop text is measured as it arrives, in parts, as the CF_TEXT it
// would become: a character is one byte whatever its UTF-8 length, an LF
// two (CR LF); past either bound it stays past. Its lines are counted on
// past the bound of lines, a last one without a line end too.
TEST(DesktopTextLimit, CountsLineEndsAndTheBytesOfTheTextItWouldBecome) {
    struct Case {
        std::vector<std::string> parts;
        bool fits, pastBytes;
        size_t lines;
    } cases[] = {
        {{"ab\n", "c\n"}, true, false, 2},                  // 2 line ends, 7 bytes
        {{"ab\n", "c"}, true, false, 2},                     // a last line without its end
        {{"ab\n", "c\n", "\n"}, false, true, 3},            // 3 line ends, 8 bytes
        {{"\n", "\n", "\n"}, false, false, 3},              // counted on past the bound of lines
        {{"\xC3\xA9\xE2\x82\xAC", "\xC3"}, true, false, 1},  // 3 characters, one cut across parts
        {{"abcdefgh"}, false, true, 1},                      // 8 bytes
        {{"abcdefgh", ""}, false, true, 1},
    };
    for (const Case &c : cases) {
        win::TextLimit limit(2, 7);
        bool fits = true;
        for (const std::string &part : c.parts) fits = limit.take(part);
        EXPECT_EQ(fits, c.fits) << c.parts[0];
        EXPECT_EQ(limit.pastBytes(), c.pastBytes) << c.parts[0];
        EXPECT_EQ(limit.lines(), c.lines) << c.parts[0];
    }
    // Texts longer than the counter's pieces, counted exactly: each the
    // bytes it makes and not one more fits.
    const std::string pieces[] = {"a", "\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\r"};
    unsigned seed = 5;
    for (int round = 0; round < 200; round++) {
        std::string text;
        size_t bytes = 0, lineEnds = 0;
        for (int n = round < 190 ? round % 40 : 3000; n > 0; n--) {  // some past 4 KB
            seed = seed * 1103515245u + 12345u;
            const std::string &piece = pieces[(seed >> 16) % 6];
            text += piece;
            bytes += piece == "\n" ? 2 : 1;
            lineEnds += piece == "\n";
        }
        win::TextLimit exact(65535, bytes), short1(65535, bytes - 1);
        EXPECT_TRUE(exact.take(text)) << text;
        EXPECT_EQ(short1.take(text), bytes == 0) << text;
        const bool open = !text.empty() && text.back() != '\n';
        EXPECT_EQ(exact.lines(), lineEnds + (open ? 1 : 0)) << text;
    }
}

// A desktop text past the limit gives no data, and GetClipboardOverflow
// says what was known of it until the next GetClipboardData.
TEST_F(Clipboard, ATextPastTheLimitIsToldOfWithItsLines) {
    class Past : public FakeDesktop {
    public:
        std::optional<Text> read(WORD) override { return std::nullopt; }
        std::optional<win::TextPastLimit> pastLimit() const override { return past; }
        std::optional<win::TextPastLimit> past = win::TextPastLimit{87982, true};
    } desktop;
    desktop.has = true;
    desktop.content = "x";
    win::Sys().clipboard.setDesktopForTests(&desktop);
    DWORD lines = 0;
    BOOL whole = FALSE;
    EXPECT_EQ(Take(0), "");
    EXPECT_TRUE(GetClipboardOverflow(&lines, &whole));
    EXPECT_EQ(lines, 87982u);
    EXPECT_TRUE(whole);
    desktop.past.reset();  // not handed over in time
    EXPECT_EQ(Take(0, CF_UTF8TEXT), "");
    EXPECT_FALSE(GetClipboardOverflow(&lines, &whole));
    win::Sys().clipboard.setDesktopForTests(nullptr);
    ASSERT_TRUE(Put(0, "ours"));
    EXPECT_EQ(Take(0), "ours");
    EXPECT_FALSE(GetClipboardOverflow(&lines, &whole));
}

}  // namespace
