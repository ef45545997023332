// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProfileFile.h"
#include "files/ProfileIndex.h"

#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Looks up single keys in INI text and compares the result with a table, through two readers that
// must agree: ReadProfileString, which gets a file on disk, and ProfileIndex, which gets the same
// text in memory. Each row is written to a fresh folder, read once from there and once from the
// string. An expected "Default" means that nothing was found, while an empty expected value means
// an entry that exists and is empty. Two tests after the table cover paths that hold no readable
// file.
struct ReadCase : NamedCase {
    std::string content;
    std::string section;
    std::string key;
    std::string expected; // the default passed is "Default"
};

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsWhatTheWindowsReaderFinds) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    folder.Write("Test.ini", c.content);
    EXPECT_EQ(ReadProfileString(folder / "Test.ini", c.section, c.key, "Default"), c.expected)
        << c.what;

    // The index that the dictionary keeps gives the same answer.
    const auto indexed = ProfileIndex(c.content).Find(c.section, c.key);
    // Find takes no default and gives an optional, so "Default" is put in here. An entry that is
    // present but empty still has a value and stays "", which keeps the "empty value" and "missing
    // key" rows apart.
    EXPECT_EQ(indexed.value_or("Default"), c.expected) << c.what;
}

const std::string Long300(300, 'x');
// 3003 characters in all. The semicolon with blanks around it sits in the middle, so a reader that
// took it for the start of a comment would return only the 1500 a's.
const std::string Long3000 = std::string(1500, 'a') + " ; " + std::string(1500, 'b');

// Several rows fix which entry counts when there is more than one candidate. In "repeated section
// adds nothing", [S] and [s] are the same name, but the search ends with the first of them, so b=2
// under the second is not found and the default comes back.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileRead,
    testing::Values(
        ReadCase{"plain entry", "[Serial]\nPort=3\n", "Serial", "Port", "3"},
        ReadCase{"section case", "[serial]\nPort=3\n", "SERIAL", "Port", "3"},
        ReadCase{"key case", "[Serial]\nport=3\n", "Serial", "PORT", "3"},
        ReadCase{"blanks around value", "[S]\nk=  a b \t\n", "S", "k", "a b"},
        ReadCase{"blanks around names", "  [ S ]  \n  k  = v\n", "S", "k", "v"},
        ReadCase{"blanks in the names asked", "[S]\nk=v\n", " S ", " k ", "v"},
        ReadCase{"empty value", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"missing key", "[S]\nk=v\n", "S", "other", "Default"},
        ReadCase{"missing section", "[S]\nk=v\n", "T", "k", "Default"},
        ReadCase{"empty file", "", "S", "k", "Default"},
        ReadCase{"line above any header", "k=v\n[S]\n", "S", "k", "Default"},
        ReadCase{"line without equals", "[S]\nk v\n", "S", "k v", "Default"},
        ReadCase{"key of another section", "[S]\n[T]\nk=v\n", "S", "k", "Default"},
        ReadCase{"first of two keys wins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        ReadCase{"repeated section adds nothing", "[S]\na=1\n[T]\n[s]\nb=2\n", "S", "b", "Default"},
        ReadCase{"header without bracket", "[S\nk=v\n", "S", "k", "v"},
        ReadCase{"text after the bracket", "[S] note\nk=v\n", "S", "k", "v"},
        ReadCase{"comment at line start", "[S]\n;k=v\n", "S", ";k", "Default"},
        ReadCase{"semicolon inside a value", "[S]\nk=a;b\n", "S", "k", "a;b"},
        ReadCase{"equals inside a value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"quotes kept", "[S]\nk=\"a b\"\n", "S", "k", "\"a b\""},
        ReadCase{"CRLF endings", "[S]\r\nk=v\r\nm=w\r\n", "S", "m", "w"},
        ReadCase{"CR endings", "[S]\rk=v\rm=w\r", "S", "m", "w"},
        ReadCase{"no final line break", "[S]\nk=v", "S", "k", "v"},
        ReadCase{"300 characters whole", "[EEPROM]\nPhrase0=" + Long300 + "\n", "EEPROM", "Phrase0",
                 Long300},
        ReadCase{"3000 characters whole", "[words]\nw=" + Long3000 + "\n", "Words", "w", Long3000},
        ReadCase{"bytes above 127 as they stand", "[S]\nk=caf\xe9\n", "S", "k", "caf\xe9"},
        ReadCase{"empty key never matches", "[S]\n=v\n", "S", "", "Default"}),
    CaseName<ReadCase>);

TEST(ProfileRead, MissingFileGivesTheDefault) {
    TempFolder folder;
    EXPECT_EQ(ReadProfileString(folder / "None.ini", "S", "k", "Given"), "Given");
}

TEST(ProfileRead, FolderInsteadOfFileGivesTheDefault) {
    TempFolder folder;
    // Here the path does exist, so a check for existence alone would not lead to the default; the
    // failure to read has to.
    std::filesystem::create_directory(folder / "Dir.ini");
    EXPECT_EQ(ReadProfileString(folder / "Dir.ini", "S", "k", "Given"), "Given");
}

} // namespace
