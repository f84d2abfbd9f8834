// SPDX-License-Identifier: MIT
// The UTF-8 rule for files: which files are UTF-8 text and of which kind
// (whatever pieces the bytes come in), and files through the real program:
// opened, shown, typed into and saved; a file of UTF-8 with characters the
// editor cannot show told of when it opens, typed into, pasted into from
// another program and copied from.
#include <cstring>

#include <optional>

#include "FileCommandTestSupport.h"
#include "core/System.h"
#include "core/text/Windows1252.h"
#include "files/TextFile.h"
#include "files/TextFileUtf8.h"
#include "frame/Commands.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Utf8ScanTest, WhichBytesAreUtf8TextAndOfWhichKind) {
    struct Case {
        std::string bytes;
        SHORT kind;
    } cases[] = {
        {"plain ASCII\r\n", TEXT_BYTES},              // nothing beyond ASCII: bytes as they are
        {"caf\xC3\xA9\r\n", TEXT_UTF8},               // é
        {"\xE2\x82\xAC 5\r\n", TEXT_UTF8},            // € is in the set (0x80)
        {"\xC2\xA0\xC3\xBF", TEXT_UTF8},              // no-break space, ÿ
        {"\xE6\x97\xA5\xE6\x9C\xAC", TEXT_RAW_UTF8},     // characters the set lacks
        {"\xF0\x9F\x98\x80", TEXT_RAW_UTF8},             // four bytes, beyond the set
        {"\xC2\x85", TEXT_RAW_UTF8},                     // a C1 control the set has no byte for
        {"\xCE\xB1 caf\xC3\xA9", TEXT_RAW_UTF8},         // Greek beside an ANSI character
        {"\xCE\xB1 caf\xE9", TEXT_BYTES},                // Greek, then Windows-1252
        {"\xF4\x8F\xBF\xBF", TEXT_RAW_UTF8},             // U+10FFFF
        {"caf\xE9", TEXT_BYTES},                         // Windows-1252 itself
        {"\xC3", TEXT_BYTES},                            // cut short at the end
        {"\xCE\xB1\xCE", TEXT_BYTES},
        {"\xC3(", TEXT_BYTES},                           // a lead without its follower
        {"\xC0\xAF", TEXT_BYTES},                        // overlong
        {"\xE0\x80\xAF", TEXT_BYTES},
        {"\xF0\x80\x80\xAF", TEXT_BYTES},
        {"\xED\xA0\x80", TEXT_BYTES},                    // a surrogate
        {"\xF4\x90\x80\x80", TEXT_BYTES},                // beyond U+10FFFF
        {"\xA9", TEXT_BYTES},                            // a follower alone
        {std::string(41, 'a') + "\xC3\xA9" + std::string(70, 'b'), TEXT_UTF8},
        {std::string(41, 'a') + "\xE9" + std::string(70, 'b'), TEXT_BYTES},
    };
    for (const Case &c : cases) {
        for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            Utf8Scan scan{};
            ScanUtf8(&scan, c.bytes.data(), cut);
            ScanUtf8(&scan, c.bytes.data() + cut, c.bytes.size() - cut);
            EXPECT_EQ(Utf8KindOf(&scan), c.kind) << c.bytes << " cut at " << cut;
        }
    }
}

// A line is turned into ANSI text exactly as the layer's OemToAnsi turns
// it, whatever its bytes: characters of two and three bytes, sequences
// broken or cut short, characters the set lacks, ASCII between them.
TEST(Utf8ScanTest, LinesTurnIntoTheTextTheLayerMakesOfThem) {
    const std::string lines[] = {
        "",
        "plain",
        "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5 \xC3\xA9\xC3\xA9",
        "\xC3\xA9\xE2\x82\xAC\xC3\xBF\xC2\xA0",  // one run of several characters
        "a\xC3(b\xC3",                      // a lead without its follower, at the end too
        "\xC3\xA9\xA9\xA9x",                // followers alone after a character
        "\xE2\xC3\xA9",                      // a cut three-byte lead before a pair
        "\xC2\x85 \xC0\xAF \xED\xA0\x80",    // a C1 control, overlong, a surrogate
        "\xE6\x97\xA5 \xF0\x9F\x98\x80 caf\xE9",  // beyond the set; Windows-1252 itself
        // runs of plain text long and short, passed a word or more at a time
        std::string(45, 'a') + "\xC3\xA9" + std::string(37, 'b') + "\xC3(" + std::string(9, 'c'),
    };
    for (const std::string &line : lines) {
        std::vector<char> expected(line.size() + 1);
        OemToAnsi(line.c_str(), expected.data());
        std::string text = line;
        text.resize(Utf8ToAnsi(text.data(), static_cast<DWORD>(text.size())));
        EXPECT_EQ(text, std::string(expected.data())) << line;
    }
}

class Utf8FileTest : public FileCommandTest {};

// Each file opened from the command line, saved unchanged, then saved with
// an "é" typed at its start.
TEST_F(Utf8FileTest, FilesComeBackUnchangedAndTypedTextInTheirOwnForm) {
    struct Case {
        const char *name;
        std::string bytes;
        Lines shown;             // the document, in ANSI
        std::string afterTyping;  // the file after "é" typed at the start and Save
    } cases[] = {
        {"UTF-8 of Windows-1252 characters", "Gr\xC3\xBC\xC3\x9F" "e\r\n\xE2\x82\xAC 5\r\n",
         {"Gr\xFC\xDF" "e", "\x80 5"}, "\xC3\xA9Gr\xC3\xBC\xC3\x9F" "e\r\n\xE2\x82\xAC 5\r\n"},
        {"UTF-8 of LF lines", "na\xC3\xAFve\n", {"na\xEFve"}, "\xC3\xA9na\xC3\xAFve\n"},
        {"UTF-8 with a character beyond Windows-1252", "\xE6\x97\xA5 \xC3\xA9\r\n",
         {"\xE6\x97\xA5 \xC3\xA9"}, "\xC3\xA9\xE6\x97\xA5 \xC3\xA9\r\n"},
        {"Windows-1252", "caf\xE9\r\n", {"caf\xE9"}, "\xE9" "caf\xE9\r\n"},
        {"broken UTF-8", "a\xC3(\r\n", {"a\xC3("}, "\xE9" "a\xC3(\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Tree("doc.txt"), c.bytes);
        commandLine_ = "doc.txt";
        Lines shown;
        std::string unchanged;
        RunAgain({[] {
                      if (SeeBox().shown) headless::Press(VK_RETURN);  // the notice of raw UTF-8
                  },
                  [&] {
                      shown = DocumentLines();
                      Command(CMD_SAVE);
                  },
                  [&] {
                      unchanged = ReadFile(Tree("doc.txt"));
                      headless::TextInput('\xE9');
                      Command(CMD_SAVE);
                  }});
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(unchanged, c.bytes);
        EXPECT_EQ(ReadFile(Tree("doc.txt")), c.afterTyping);
    }
}

// A line is counted in characters: 255 two-byte characters are a line the
// editor can edit, and its end can be reached.
TEST_F(Utf8FileTest, ALineOf255AccentedCharactersIsAnEditableLine) {
    std::string line;
    for (int i = 0; i < 255; ++i) line += "\xC3\xA9";
    WriteFile(Tree("wide.txt"), line + "\r\n");
    commandLine_ = "wide.txt";
    Lines seen;
    SHORT column = -1;
    RunAgain({[] {
                  headless::Press(VK_END);
                  headless::Press(VK_BACK);
              },
              [&] {
                  seen = DocumentLines();
                  column = editor.view.caretColumn;
                  Command(CMD_SAVE);
              }});
    EXPECT_EQ(seen, Lines{std::string(254, '\xE9')});
    EXPECT_EQ(column, 254);
    EXPECT_EQ(ReadFile(Tree("wide.txt")), line.substr(2) + "\r\n");
}

// The desktop's clipboard, holding UTF-8 as another program put it there
// (CR LF kept: the line ends are not what is looked at here).
class Utf8Desktop : public win::DesktopClipboard {
public:
    bool setText(const std::string &crLf, WORD format) override {
        utf8 = handed = format == CF_UTF8TEXT ? crLf : win::AnsiToUtf8(crLf);
        return true;
    }
    bool hasText() override { return !utf8.empty(); }
    std::optional<Text> read(WORD format) override {
        return Text{format == CF_UTF8TEXT ? utf8 : win::Utf8ToAnsi(utf8), utf8 == handed,
                    win::TextDigest(utf8)};
    }
    std::string utf8, handed;
};

// A Greek file is told of, shown byte by byte, and stays UTF-8: an "é"
// typed goes in as C3 A9, Greek pasted from another program as its bytes,
// and a Copy gives the desktop the Greek text.
TEST_F(Utf8FileTest, AFileOfCharactersBeyondTheSetStaysUtf8) {
    const std::string greek = "\xCE\xB1\xCE\xB2\xCE\xB3 caf\xC3\xA9";  // "αβγ café"
    const std::string pasted = "\xCE\xB4\xCE\xB5";                   // "δε"
    WriteFile(Tree("greek.txt"), greek + "\r\nend\r\n");
    commandLine_ = "greek.txt";
    static Utf8Desktop desktop;
    desktop = Utf8Desktop();
    BoxSeen notice;
    Lines shown, edited;
    RunAgain({[&] {
                  notice = SeeBox();
                  headless::Press(VK_RETURN);
              },
              [&] {
                  shown = DocumentLines();
                  headless::TextInput('\xE9');
                  win::Sys().clipboard.setDesktopForTests(&desktop);
                  desktop.utf8 = pasted + "\n";  // another program's text
                  headless::Press(VK_DOWN);
                  headless::Press(VK_INSERT, {VK_SHIFT});  // Paste
              },
              [&] {
                  edited = DocumentLines();
                  Command(CMD_SAVE);
                  headless::Press(VK_DELETE, {VK_SHIFT});  // the pasted block let go
                  headless::Press(VK_HOME, {VK_CONTROL});
                  headless::Press(VK_DOWN, {VK_SHIFT});
                  headless::Press(VK_INSERT, {VK_CONTROL});  // Copy
              },
              [] { win::Sys().clipboard.setDesktopForTests(nullptr); }});
    EXPECT_TRUE(notice.shown);
    EXPECT_EQ(notice.text,
              "greek.txt is shown byte by byte: it holds characters this editor cannot show; "
              "they are kept as they are");
    EXPECT_EQ(notice.caption, "Edit");
    EXPECT_EQ(shown, (Lines{greek, "end"}));
    EXPECT_EQ(edited, (Lines{"\xC3\xA9" + greek, pasted, "end"}));
    EXPECT_EQ(ReadFile(Tree("greek.txt")), "\xC3\xA9" + greek + "\r\n" + pasted + "\r\nend\r\n");
    EXPECT_EQ(desktop.utf8, "\xC3\xA9" + greek + "\r\n");
}

// Other files open without a notice, and Greek pasted into them becomes
// "?", as the set lacks it.
TEST_F(Utf8FileTest, OtherFilesOpenWithoutANoticeAndTakeAnsiText) {
    WriteFile(Tree("latin.txt"), "caf\xC3\xA9\r\n");
    commandLine_ = "latin.txt";
    static Utf8Desktop desktop;
    desktop = Utf8Desktop();
    bool noticed = true;
    Lines edited;
    RunAgain({[&] {
                  noticed = SeeBox().shown;
                  win::Sys().clipboard.setDesktopForTests(&desktop);
                  desktop.utf8 = "\xCE\xB4 \xC3\xA9\n";
                  headless::Press(VK_INSERT, {VK_SHIFT});
              },
              [&] {
                  edited = DocumentLines();
                  Command(CMD_SAVE);
                  win::Sys().clipboard.setDesktopForTests(nullptr);
              }});
    EXPECT_FALSE(noticed);
    EXPECT_EQ(edited, (Lines{"? \xE9", "caf\xE9"}));
    EXPECT_EQ(ReadFile(Tree("latin.txt")), "? \xC3\xA9\r\ncaf\xC3\xA9\r\n");
}

// A line is counted in bytes: a character beyond ASCII takes as many
// columns as its bytes, one that would pass column 255 is refused, and a
// full line makes room by pushing out whole characters, never a part of one.
TEST_F(Utf8FileTest, InAFileOfUtf8BytesALineHolds255Bytes) {
    const std::string full = std::string(253, 'a') + "\xCE\xB1";  // 255 bytes, α last
    WriteFile(Tree("full.txt"), full + "\r\n");
    commandLine_ = "full.txt";
    Lines afterAscii, afterAccent, afterEnd;
    int beeps = 0;
    RunAgain({[] { headless::Press(VK_RETURN); },  // the notice
              [&] { headless::Type("x"); },
              [&] {
                  afterAscii = DocumentLines();
                  headless::TextInput('\xE9');
              },
              [&] {
                  afterAccent = DocumentLines();
                  headless::Press(VK_END);
                  headless::Press(VK_LEFT);
                  beeps = headless::Beeps();
                  headless::TextInput('\xE9');  // at column 254: two bytes do not fit
              },
              [&] {
                  beeps = headless::Beeps() - beeps;
                  afterEnd = DocumentLines();
              }});
    EXPECT_EQ(afterAscii, Lines{"x" + std::string(253, 'a')});
    EXPECT_EQ(afterAccent, Lines{"x\xC3\xA9" + std::string(252, 'a')});
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(afterEnd, afterAccent);
}

}  // namespace
