// The UTF-8 rule for files: which files are UTF-8 text (whatever pieces the
// bytes come in), and files through the real program: opened, shown,
// typed into and saved.
#include <cstring>

#include "FileCommandTestSupport.h"
#include "files/TextFileUtf8.h"
#include "frame/Commands.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Utf8ScanTest, WhichBytesAreUtf8TextOfAnsiCharacters) {
    struct Case {
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"plain ASCII\r\n", false},                  // nothing beyond ASCII: bytes as they are
        {"caf\xC3\xA9\r\n", true},                   // é
        {"\xE2\x82\xAC 5\r\n", true},                // € is in the set (0x80)
        {"\xC2\xA0\xC3\xBF", true},                  // no-break space, ÿ
        {"\xE6\x97\xA5\xE6\x9C\xAC", false},         // characters the set lacks
        {"\xF0\x9F\x98\x80", false},                 // four bytes, beyond the set
        {"caf\xE9", false},                          // Windows-1252 itself
        {"\xC3", false},                             // cut short at the end
        {"\xC3(", false},                            // a lead without its follower
        {"\xC0\xAF", false},                         // overlong
        {"\xED\xA0\x80", false},                     // a surrogate
        {"\xC2\x85", false},                         // a C1 control the set has no byte for
        {"\xA9", false},                             // a follower alone
        {std::string(41, 'a') + "\xC3\xA9" + std::string(70, 'b'), true},
        {std::string(41, 'a') + "\xE9" + std::string(70, 'b'), false},
    };
    for (const Case &c : cases) {
        for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            Utf8Scan scan{};
            ScanUtf8(&scan, c.bytes.data(), cut);
            ScanUtf8(&scan, c.bytes.data() + cut, c.bytes.size() - cut);
            EXPECT_EQ(IsAnsiUtf8(&scan) != 0, c.utf8) << c.bytes << " cut at " << cut;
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
         {"\xE6\x97\xA5 \xC3\xA9"}, "\xE9\xE6\x97\xA5 \xC3\xA9\r\n"},
        {"Windows-1252", "caf\xE9\r\n", {"caf\xE9"}, "\xE9" "caf\xE9\r\n"},
        {"broken UTF-8", "a\xC3(\r\n", {"a\xC3("}, "\xE9" "a\xC3(\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Tree("doc.txt"), c.bytes);
        commandLine_ = "doc.txt";
        Lines shown;
        std::string unchanged;
        RunAgain({[&] {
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
                  column = editor.caretColumn;
                  Command(CMD_SAVE);
              }});
    EXPECT_EQ(seen, Lines{std::string(254, '\xE9')});
    EXPECT_EQ(column, 254);
    EXPECT_EQ(ReadFile(Tree("wide.txt")), line.substr(2) + "\r\n");
}

}  // namespace
