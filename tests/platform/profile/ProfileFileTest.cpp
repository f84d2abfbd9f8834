// SPDX-License-Identifier: MIT
// The profile file on strings: lookups (case, blanks, comments, odd lines,
// line ends) and edits that leave every other byte as it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/profile/ProfileFile.h"

namespace {

using win::ProfileFile;
using Edit = ProfileFile::Edit;

// Checks ProfileFile purely in memory: text goes through Parse, is queried with Lookup and Keys or
// changed with Set, RemoveKey and RemoveSection, and comes back through Serialise. Edits are
// judged by both the Edit value returned and the whole resulting text, so a stray change to
// another line shows up. The sample below mixes ordinary entries with an entry before any section,
// a line without '=', a repeated key and a comment that contains '='.
const char kSample[] =
    "; the user's settings\n"
    "stray=before any section\n"
    "[windows]\n"
    "device = Office,OFFDRV,LPT1:\n"
    "\n"
    "[TamsaEdit]\n"
    "  defmode  =  insert  \n"
    "this line is not an entry\n"
    "deftext=255\n"
    "formula=a=b\n"
    "empty=\n"
    "deftext=shadowed by the first\n"
    "; a comment = not a key\n"
    "\n"
    "[Other]\n"
    "key=other\n";

TEST(ProfileFileTest, LooksUpWithoutCaseAndWithoutOuterBlanks) {
    ProfileFile file = ProfileFile::Parse(kSample);
    struct Case {
        const char *section, *key;
        // nullopt means that no such entry exists, which differs from an entry with an empty
        // value: "empty" gives "", while "key" looked up in the wrong section gives nullopt.
        std::optional<std::string> value;
    } cases[] = {
        {"TamsaEdit", "defmode", "insert"},
        {"TAMSAEDIT", "DefMode", "insert"},
        {" tamsaedit ", " defmode ", "insert"},
        {"windows", "device", "Office,OFFDRV,LPT1:"},
        {"TamsaEdit", "formula", "a=b"},
        {"TamsaEdit", "empty", ""},
        {"TamsaEdit", "deftext", "255"},
        {"Other", "key", "other"},
        {"TamsaEdit", "key", std::nullopt},
        {"TamsaEdit", "; a comment", std::nullopt},
        {"TamsaEdit", "this line is not an entry", std::nullopt},
        {"", "stray", std::nullopt},
        {"Missing", "defmode", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(file.Lookup(c.section, c.key), c.value);
    }
    // Keys come in file order with the file's spelling. The repeated deftext is listed once, and
    // the comment and the line without '=' are left out.
    EXPECT_EQ(file.Keys("tamsaedit"),
              (std::vector<std::string>{"defmode", "deftext", "formula", "empty"}));
}

// For Unchanged and Invalid results, the expected text is the original one, so a refused edit must
// not alter a byte.
struct EditCase {
    const char *name;
    const char *section, *key, *value;  // key null: remove the section; value null: the key
    Edit result;
    const char *after;  // the whole file after the edit
};

TEST(ProfileFileTest, KeepsEveryLineEndAsItCame) {
    // The last line has no line end, and must still be read as an entry.
    ProfileFile file = ProfileFile::Parse("[A]\r\nk = v\r\n;c\r\nlast=x");
    EXPECT_EQ(file.Lookup("a", "k"), "v");
    EXPECT_EQ(file.Lookup("a", "last"), "x");
    // A CR before CR LF, or alone at the very end, is part of the value.
    ProfileFile crs = ProfileFile::Parse("[A]\nk=v\r\r\nj=w\r");
    EXPECT_EQ(crs.Lookup("a", "k"), "v\r");
    EXPECT_EQ(crs.Lookup("a", "j"), "w\r");
    // Parsing and serialising without an edit must return the same bytes, including mixed line
    // ends, a lone CR and empty text.
    for (const char *text : {"[A]\r\nk = v\r\n;c\r\nlast=x", "[A]\nk=v\r\r\nj=w\r",
                             "[A]\r\nx=1\ny=2\r\n\n", "\r", "", kSample}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ProfileFile::Parse(text).Serialise(), text);
    }
}

// A changed line keeps its own line end; an added one takes the file's
// (its first), and a last line without an end gains one when a line goes
// after it, CR LF when it ends in CR so that the CR stays in its value.
TEST(ProfileFileTest, EditsUseTheLineEndsTheFileHas) {
    const EditCase cases[] = {
        {"change in a CR LF file", "A", "k", "2", Edit::Changed, "[A]\r\nk=2\r\nj=x"},
        {"add to a CR LF file", "A", "n", "3", Edit::Changed, "[A]\r\nk=1\r\nj=x\r\nn=3\r\n"},
        {"add a section to a CR LF file", "B", "n", "3", Edit::Changed,
         "[A]\r\nk=1\r\nj=x\r\n\r\n[B]\r\nn=3\r\n"},
        {"change the last line", "A", "j", "y", Edit::Changed, "[A]\r\nk=1\r\nj=y"},
        {"remove the last line", "A", "j", nullptr, Edit::Changed, "[A]\r\nk=1\r\n"},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed anew for each case, so no edit builds on the one before.
        ProfileFile file = ProfileFile::Parse("[A]\r\nk=1\r\nj=x");
        Edit result = c.value ? file.Set(c.section, c.key, c.value) : file.RemoveKey(c.section, c.key);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(file.Serialise(), c.after);
    }
    // The first line ends in LF, so the added line does too. The line before it gets CR LF: with a
    // bare LF its own CR would be read as part of the line end, and the value would shrink from
    // "v" plus CR to "v".
    ProfileFile lf = ProfileFile::Parse("[A]\nk=v\r");
    EXPECT_EQ(lf.Set("A", "n", "1"), Edit::Changed);
    EXPECT_EQ(lf.Serialise(), "[A]\nk=v\r\r\nn=1\n");
    EXPECT_EQ(ProfileFile::Parse(lf.Serialise()).Lookup("A", "k"), "v\r");
}

TEST(ProfileFileTest, EditsTouchOnlyTheirLine) {
    // The two blanks after "old value" show whether a line was rewritten: a real change drops
    // them, while setting an equal value leaves them in place.
    const char *original =
        "; top\n"
        "[A]\n"
        "Key = old value  \n"
        "odd line\n"
        "\n"
        "[B]\n"
        "x=1\n"
        "x=2\n";
    // Values are compared without outer blanks, so " old value " counts as the same. A new entry
    // goes before the blank line that closes its section, and removing a section takes that blank
    // line with it.
    const EditCase cases[] = {
        {"replace keeps the key's spelling and blanks", "a", "KEY", "new", Edit::Changed,
         "; top\n[A]\nKey = new\nodd line\n\n[B]\nx=1\nx=2\n"},
        {"same value", "A", "key", " old value ", Edit::Unchanged, original},
        {"add after the section's last line", "A", "added", "v=w", Edit::Changed,
         "; top\n[A]\nKey = old value  \nodd line\nadded=v=w\n\n[B]\nx=1\nx=2\n"},
        {"add a section at the end", "New", "k", "v", Edit::Changed,
         "; top\n[A]\nKey = old value  \nodd line\n\n[B]\nx=1\nx=2\n\n[New]\nk=v\n"},
        {"remove every entry of a key", "b", "X", nullptr, Edit::Changed,
         "; top\n[A]\nKey = old value  \nodd line\n\n[B]\n"},
        {"remove a missing key", "B", "y", nullptr, Edit::Unchanged, original},
        {"remove a section", "a", nullptr, nullptr, Edit::Changed, "; top\n[B]\nx=1\nx=2\n"},
        {"remove a missing section", "C", nullptr, nullptr, Edit::Unchanged, original},
        {"key holding '='", "A", "a=b", "v", Edit::Invalid, original},
        {"key like a comment", "A", ";k", "v", Edit::Invalid, original},
        {"empty key", "A", "  ", "v", Edit::Invalid, original},
        {"section holding ']'", "A]", "k", "v", Edit::Invalid, original},
        {"line break in a value", "A", "k", "v\nw", Edit::Invalid, original},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        ProfileFile file = ProfileFile::Parse(original);
        // The key is tested first, because the cases that remove a section have a null value as
        // well and would otherwise reach RemoveKey with a null key.
        Edit result = !c.key     ? file.RemoveSection(c.section)
                      : !c.value ? file.RemoveKey(c.section, c.key)
                                 : file.Set(c.section, c.key, c.value);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(file.Serialise(), c.after);
    }
}

TEST(ProfileFileTest, SetThenLookUpAgreeEvenWithDuplicates) {
    // [S] and [s] count as one section spread over two places, in which the first "k" wins.
    ProfileFile file = ProfileFile::Parse("[S]\nk=1\n[s]\nk=2\nj=3\n");
    EXPECT_EQ(file.Lookup("S", "k"), "1");
    EXPECT_EQ(file.Lookup("S", "j"), "3");  // the second [s] is read too
    // Set has to change the entry that Lookup finds. Changing the later k=2 instead would leave
    // the lookup at "1".
    EXPECT_EQ(file.Set("S", "k", "9"), Edit::Changed);
    EXPECT_EQ(file.Lookup("s", "K"), "9");
    // Both entries must go: removing only the first would bring k=2 to light, and the next lookup
    // would return "2".
    EXPECT_EQ(file.RemoveKey("S", "k"), Edit::Changed);
    EXPECT_EQ(file.Lookup("S", "k"), std::nullopt);
    EXPECT_EQ(file.Set("", "k", "v"), Edit::Invalid);
    ProfileFile empty = ProfileFile::Parse("");
    EXPECT_EQ(empty.Set("S", "k", "v"), Edit::Changed);
    EXPECT_EQ(empty.Serialise(), "[S]\nk=v\n");  // no blank line before the first section
}

}  // namespace
