// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProfileFile.h"

#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Pins what writing keys does to an INI file by comparing the whole file, byte for byte, with the
// text expected. The first table gives a start text, one write and the result, so a change to any
// other line fails the row. The second holds names that must be refused with the file and its
// folder left as they were. The last writes the same keys to two files, one by one with
// WriteProfileString and together with WriteProfileStrings, and requires equal files and an equal
// result. Single tests cover a new file, a missing folder and a folder in the file's place.
struct WriteCase : NamedCase {
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyWhatItWrites) {
    const WriteCase& c = GetParam();
    TempFolder folder;
    folder.Write("Test.ini", c.before);
    EXPECT_TRUE(WriteProfileString(folder / "Test.ini", c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(folder.Read("Test.ini"), c.after) << c.what;
}

// A replaced value keeps its line up to the equals sign, so "  Key = old  " becomes "  Key =v". A
// new key goes below the last line of its section that is not blank, and only the first section of
// a name is used: k=x is added to the first [S] although the second has a k, because a reader
// would never reach that one. An added line takes a break style already in the file; where an LF
// line comes before CRLF lines, it gets LF.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileWrite,
    testing::Values(
        WriteCase{"empty file", "", "Serial", "Port", "3", "[Serial]\nPort=3\n"},
        WriteCase{"new section at the end", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n[B]\nb=2\n"},
        WriteCase{"new section after a last line without break", "[A]\na=1", "B", "b", "2",
                  "[A]\na=1\n[B]\nb=2\n"},
        WriteCase{"value replaced in place", "; top\n[S]\nk=old\nm=keep\n", "S", "K", "new",
                  "; top\n[S]\nk=new\nm=keep\n"},
        WriteCase{"key keeps its spelling and spacing", "[S]\n  Key = old  \n", "s", "KEY", "v",
                  "[S]\n  Key =v\n"},
        WriteCase{"new key after the section's last entry", "[A]\na=1\n\n[B]\nb=2\n", "A", "c", "3",
                  "[A]\na=1\nc=3\n\n[B]\nb=2\n"},
        WriteCase{"new key in the last section without final break", "[A]\na=1", "A", "c", "3",
                  "[A]\na=1\nc=3\n"},
        WriteCase{"new key in an empty section", "[A]\n[B]\n", "a", "k", "v", "[A]\nk=v\n[B]\n"},
        WriteCase{"new key after a comment of its section", "[A]\na=1\n; note\n\n\n", "A", "k", "v",
                  "[A]\na=1\n; note\nk=v\n\n\n"},
        WriteCase{"first of two keys replaced", "[S]\nk=1\nk=2\n", "S", "k", "x",
                  "[S]\nk=x\nk=2\n"},
        WriteCase{"first of two sections written", "[S]\na=1\n[S]\nk=2\n", "S", "k", "x",
                  "[S]\na=1\nk=x\n[S]\nk=2\n"},
        WriteCase{"header without bracket", "[S\na=1\n", "S", "a", "2", "[S\na=2\n"},
        WriteCase{"CRLF kept", "[S]\r\na=1\r\n", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n"},
        WriteCase{"CR kept", "[S]\ra=1\r", "T", "b", "2", "[S]\ra=1\r[T]\rb=2\r"},
        WriteCase{"other lines byte for byte", "junk\n[S]\r\n x = 1 \r\nno equals\r\n", "S", "y",
                  "2", "junk\n[S]\r\n x = 1 \r\nno equals\r\ny=2\n"},
        WriteCase{"line breaks in the value removed", "[S]\n", "S", "k", "one\r\ntwo\nthree\r",
                  "[S]\nk=onetwothree\n"},
        WriteCase{"quotes and semicolons kept", "", "S", "k", "\"a;b\"", "[S]\nk=\"a;b\"\n"},
        WriteCase{"empty value", "[S]\nk=v\n", "S", "k", "", "[S]\nk=\n"},
        WriteCase{"long value whole", "", "S", "k", std::string(3000, 'z'),
                  "[S]\nk=" + std::string(3000, 'z') + "\n"}),
    CaseName<WriteCase>);

struct RefusedCase : NamedCase {
    std::string section;
    std::string key;
};

class ProfileWriteRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(ProfileWriteRefused, LeavesTheFileUnchanged) {
    const RefusedCase& c = GetParam();
    TempFolder folder;
    // CRLF breaks make a needless rewrite visible, should it turn them into LF.
    const std::string before = "[S]\r\nk=v\r\n";
    folder.Write("Test.ini", before);
    EXPECT_FALSE(WriteProfileString(folder / "Test.ini", c.section, c.key, "x")) << c.what;
    EXPECT_EQ(folder.Read("Test.ini"), before) << c.what;
    // Counts the entries of the folder. Test.ini is the one allowed; a temporary file left by the
    // refused write would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << c.what;
}

// Each of these names would read back as something else or not at all. Key "k=m" with value x
// would give the line k=m=x, which is key k with value m=x; "[T" opens a section even without its
// closing bracket; two blanks are an empty key once trimmed, and an empty key never matches.
INSTANTIATE_TEST_SUITE_P(Table, ProfileWriteRefused,
                         testing::Values(RefusedCase{"line break in section", "S\nT", "k"},
                                         RefusedCase{"CR in section", "S\r", "k"},
                                         RefusedCase{"bracket in section", "S]x", "k"},
                                         RefusedCase{"line break in key", "S", "k\nm"},
                                         RefusedCase{"equals in key", "S", "k=m"},
                                         RefusedCase{"empty key", "S", "  "},
                                         RefusedCase{"key opening a section", "S", "[T"},
                                         RefusedCase{"key read as a comment", "S", ";k"}),
                         CaseName<RefusedCase>);

TEST(ProfileWrite, CreatesTheFileAndReadsBack) {
    TempFolder folder;
    const auto file = folder / "New.ini";
    EXPECT_TRUE(WriteProfileString(file, "Serial", "Port", "1"));
    // The second write must find the section made by the first and add to it, not append another
    // [Serial]. The third names a new section, which goes to the end.
    EXPECT_TRUE(WriteProfileString(file, "Serial", "FlowControl", "0"));
    EXPECT_TRUE(WriteProfileString(file, "EEPROM", "Phrase0", std::string(300, 'p')));
    EXPECT_EQ(folder.Read("New.ini"),
              "[Serial]\nPort=1\nFlowControl=0\n[EEPROM]\nPhrase0=" + std::string(300, 'p') + "\n");
    EXPECT_EQ(ReadProfileString(file, "eeprom", "PHRASE0", ""), std::string(300, 'p'));
}

TEST(ProfileWrite, MissingFolderFailsAndCreatesNothing) {
    TempFolder folder;
    // The parent folder is what is missing here. A missing file is created, a missing folder is
    // not.
    EXPECT_FALSE(WriteProfileString(folder / "gone" / "Test.ini", "S", "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

TEST(ProfileWrite, UnreadableExistingFileIsNotOverwritten) {
    // A folder standing where the file should be: it cannot be read, so it is not replaced.
    TempFolder folder;
    std::filesystem::create_directory(folder / "Test.ini");
    EXPECT_FALSE(WriteProfileString(folder / "Test.ini", "S", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Test.ini"));
}

// The entries are a list of pairs and not a map, because their order decides the order of new
// lines and the same key may come twice.
struct BatchCase : NamedCase {
    std::string before;
    std::vector<std::pair<std::string, std::string>> entries;
};

class ProfileWriteOfSeveralKeys : public testing::TestWithParam<BatchCase> {};

TEST_P(ProfileWriteOfSeveralKeys, LeavesTheFileAsWritingThemOneAfterAnother) {
    const BatchCase& c = GetParam();
    TempFolder folder;
    folder.Write("One.ini", c.before);
    folder.Write("All.ini", c.before);
    bool allWritten = true;
    // The call stands to the left of && so that it runs for every entry. The other way round, the
    // first refusal would skip the rest: after "b=c", the key d would be missing from One.ini.
    for (const auto& [key, value] : c.entries)
        allWritten = WriteProfileString(folder / "One.ini", "EEPROM", key, value) && allWritten;
    // With no entries allWritten is still true, so writing nothing has to count as success.
    EXPECT_EQ(WriteProfileStrings(folder / "All.ini", "EEPROM", c.entries), allWritten);
    EXPECT_EQ(folder.Read("All.ini"), folder.Read("One.ini"));
}

// In the file of lone CRs, a line added with CR directly before an empty LF line forms a CR LF
// pair, which the next write reads as one break. Writing all keys in one go has to end with the
// same bytes even so. In "nothing to write" the last line has no break, and none may be added.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileWriteOfSeveralKeys,
    testing::Values(
        BatchCase{"new file", "", {{"Play0", "1"}, {"Clear0", "0"}, {"Phrase0", "\\IY"}}},
        BatchCase{"new keys before an empty LF line of a file of lone CRs",
                  "[Serial]\rPort=3\r[EEPROM]\n\n\n[Other]\rx=1\r",
                  {{"Play0", "1"}, {"Clear0", "0"}, {"Restart0", "2"}, {"Play0", "0"}}},
        BatchCase{"keys replaced and added among other sections",
                  "[Serial]\r\nPort=3\r\n[EEPROM]\r\nclear0 = 1\r\n\r\n[Other]\r\nx=1",
                  {{"Play0", "1"}, {"Clear0", "0"}, {"In7RC", "True"}}},
        BatchCase{"the same key twice", "[EEPROM]\nk=0\n", {{"k", "1"}, {"k", "2"}}},
        BatchCase{
            "a refused key among good ones", "[EEPROM]\n", {{"a", "1"}, {"b=c", "2"}, {"d", "3"}}},
        BatchCase{"line breaks in a value", "", {{"Phrase1", "one\ntwo"}}},
        BatchCase{"nothing to write", "[EEPROM]\nk=0", {}}),
    CaseName<BatchCase>);

} // namespace
