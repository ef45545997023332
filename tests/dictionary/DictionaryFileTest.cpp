// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryFile.h"
#include "files/ProfileFile.h"

#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace {

// One look-up in a dictionary file as it stands on disk.
struct ReadCase : NamedCase {
    std::string file;
    const char* key;
    // Differs from the expected value wherever the entry exists, so a look-up that wrongly falls
    // back to the default shows. That is why the empty and blank values are asked for with
    // "NoEntry" and expect "".
    const char* defaultValue;
    std::string expected;
};

class DictionaryFileRead : public testing::TestWithParam<ReadCase> {};

// The look-up asks for "Words" while the files say "[words]", so each case that finds its entry
// also relies on section names matching in any letter case.
TEST_P(DictionaryFileRead, FindsTheEntryOrGivesTheDefault) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    folder.Write("Tellomat.Dic", c.file);
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", c.key, c.defaultValue), c.expected);
}

// In "spaced" the outer blanks must go while the one between \AA and \BB stays. In "nul" two NULs
// stand between the value and its line break.
const char WithNulsText[] = "[words]\nspaced=  \\AA \\BB  \nnul=\\CC\0\0\n";
// The length is given outright because the text has NULs in it; taken from the pointer alone it
// would lose the end of the "nul" line.
const std::string WithNuls(WithNulsText, sizeof WithNulsText - 1);

INSTANTIATE_TEST_SUITE_P(
    Table, DictionaryFileRead,
    testing::Values(
        ReadCase{"a key in lower case", "[words]\nHello=\\HH \\EH\n", "hello", "", "\\HH \\EH"},
        ReadCase{"a key in upper case", "[words]\nHello=\\HH \\EH\n", "HELLO", "", "\\HH \\EH"},
        ReadCase{"an empty value is not the default", "[words]\nempty=\nblank=   \n", "empty",
                 "NoEntry", ""},
        ReadCase{"a blank value is empty", "[words]\nempty=\nblank=   \n", "blank", "NoEntry", ""},
        ReadCase{"a missing key gives the default", "[words]\nempty=\nblank=   \n", "missing",
                 "NoEntry", "NoEntry"},
        ReadCase{"a value comes without its blanks", WithNuls, "spaced", "", "\\AA \\BB"},
        ReadCase{"a value comes without its trailing nuls", WithNuls, "nul", "", "\\CC"},
        ReadCase{"an entry above every section is never found", "above=\\AA\n[words]\nnoequals\n",
                 "above", "NoEntry", "NoEntry"},
        ReadCase{"a line without an equals sign is never found", "above=\\AA\n[words]\nnoequals\n",
                 "noequals", "NoEntry", "NoEntry"},
        ReadCase{"a long value comes back whole", "[words]\nlong=" + std::string(3000, 'a') + "\n",
                 "long", "", std::string(3000, 'a')}),
    CaseName<ReadCase>);

// Takes the 3000 characters through the write as well as the read; the table's long case writes
// the file directly and so covers only the read.
TEST(DictionaryFile, LongValueComesBackWhole) {
    TempFolder folder;
    const std::string value(3000, 'a');
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_TRUE(dictionary.WriteDictionaryEntry("Words", "long", value));
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "long", ""), value);
}

TEST(DictionaryFile, MissingFileReadsAsEmptyAndTheFirstWriteCreatesIt) {
    TempFolder folder;
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    // This look-up comes before the file exists and yields the default. It also makes the
    // dictionary take in the empty state, so the last look-up of the test passes only if the write
    // renews what is kept.
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "hello", "NoEntry"), "NoEntry");
    EXPECT_TRUE(dictionary.WriteDictionaryEntry("Words", "Hello", "\\HH \\EH"));
    // With no section to join, the write makes one spelt as the caller gave it, and the key keeps
    // its capital too. The look-up of "hello" afterwards still finds "Hello".
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[Words]\nHello=\\HH \\EH\n");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "hello", ""), "\\HH \\EH");
}

TEST(DictionaryFile, WriteGoesIntoTheWordsSectionAndReplacesInPlace) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\r\nalpha=\\AA\r\nbeta=\\BB\r\n");
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    // Looking up before writing has the old entries parsed already, so the later look-ups show
    // that each write replaces them and not just the file.
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "alpha", ""), "\\AA");
    EXPECT_TRUE(dictionary.WriteDictionaryEntry("Words", "ALPHA", "\\A2"));
    EXPECT_TRUE(dictionary.WriteDictionaryEntry("Words", "gamma", "\\GG"));
    // "ALPHA" matches the line "alpha" and changes only its value: key spelling, position and
    // header stay. The new key goes to the end of the section, and its line ends in CRLF like the
    // rest of the file.
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\r\nalpha=\\A2\r\nbeta=\\BB\r\ngamma=\\GG\r\n");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "alpha", ""), "\\A2");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "gamma", ""), "\\GG");
}

// Both characters of the break go and nothing takes their place, giving \AA\BB. Left in, the break
// would end the entry after \AA and make \BB a line of its own without an equals sign.
TEST(DictionaryFile, LineBreaksInAValueAreRemoved) {
    TempFolder folder;
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_TRUE(dictionary.WriteDictionaryEntry("Words", "two", "\\AA\r\n\\BB"));
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[Words]\ntwo=\\AA\\BB\n");
}

// The first equals sign ends a key, so an entry written for "a=b" would read back as key "a" with
// the value "b=\BB" and clash with the real "a". An empty key is refused as well, and after both
// refusals the file must be byte for byte the same.
TEST(DictionaryFile, RefusedKeyLeavesTheFile) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\na=\\AA\n");
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_FALSE(dictionary.WriteDictionaryEntry("Words", "a=b", "\\BB"));
    EXPECT_FALSE(dictionary.WriteDictionaryEntry("Words", "", "\\BB"));
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\na=\\AA\n");
}

TEST(DictionaryFile, WithoutAWatchTheFirstLookUpParsesTheFileOnce) {
    // The command line's way: no watch, one parse on first use, the state of that moment.
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\nword=\\AA\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    // Written after the dictionary object was made but before its first look-up. Finding \BB shows
    // that making the object does not fix the entries yet.
    folder.Write("Tellomat.Dic", "[words]\nword=\\BB\n");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "word", ""), "\\BB");
    // The first look-up has now fixed the state, so this change must go unnoticed and the answer
    // stays \BB.
    folder.Write("Tellomat.Dic", "[words]\nword=\\CC\n");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "word", ""), "\\BB");
}

// The kept index answers as reading the file each time would.
TEST(DictionaryFile, AnswersAsTheProfileReader) {
    // Puts the awkward forms into one file: an entry above the sections, blanks inside the header,
    // a key written twice in two letter cases, a comment, a line without an equals sign, an empty
    // value and the section repeated further down.
    const std::string content = "top=\\T\n[other]\nw=\\O\n[ Words ]\n  First = \\F1 \nfirst=\\F2\n"
                                "; w=comment\nnoequals\nempty=\n[WORDS]\nlater=\\L\n[x]\nx=\\X\n";
    TempFolder folder;
    folder.Write("Tellomat.Dic", content);
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    for (const char* key :
         {"top", "w", "first", "FIRST", "; w", "noequals", "empty", "later", "x", "missing"}) {
        EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", key, "NoEntry"),
                  ReadProfileString(folder / "Tellomat.Dic", "Words", key, "NoEntry"))
            << key;
    }
    // The loop only shows that both readers agree, which they would also do if both were wrong.
    // This fixes one answer outright: the first of the two spellings wins, without the blanks
    // around it.
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "first", ""), "\\F1");
}

} // namespace
