// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/UnknownWords.h"

#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks which words of a text are reported as saying nothing. The table runs against one shared
// dictionary file and compares the words found, with their places, to a list written by hand. The
// last test changes an entry through the dictionary object and asks again.
const char* const Words = "[words]\n"
                          "hello=\\HE \\LO\n"
                          "World=\\WO\n"
                          "dont=\\DO\n"
                          "greeting=hello world\n"
                          "blank=   \n"
                          "silent=unknown\n"
                          "comma=,\n";

struct MarkCase {
    const char* what;
    std::string text;
    std::vector<SayDataWord> expected;
};

void PrintTo(const MarkCase& c, std::ostream* out) {
    *out << c.what;
}

class Marks : public testing::TestWithParam<MarkCase> {
  protected:
    Marks() { folder.Write("Tellomat.Dic", Words); }
    TempFolder folder;
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
};

TEST_P(Marks, AreTheWordsThatSayNothing) {
    EXPECT_EQ(UnknownWords(GetParam().text, dictionary), GetParam().expected);
}

// Places are byte offsets, the second one past the word, and count skipped characters that the
// reported word leaves out: "dont's" fills 6 to 12 but is reported as donts. In the case with a
// letter beyond A to Z that letter takes two bytes, so x stands at 8.
INSTANTIATE_TEST_SUITE_P(
    Table, Marks,
    testing::Values(
        MarkCase{"known words unmarked", "hello world greeting", {}},
        MarkCase{"a word the dictionary lacks", "hello there", {{"there", 6, 11}}},
        MarkCase{"a blank value", "blank hello", {{"blank", 0, 5}}},
        MarkCase{"a value that translates to nothing", "silent", {{"silent", 0, 6}}},
        MarkCase{"a value of pauses says something", "comma", {}},
        MarkCase{"mnemonics unmarked", "\\IY \\XX hello", {}},
        MarkCase{"punctuation unmarked", "hello, world. ; !", {}},
        MarkCase{"a skipped character joins the word", "don't dont's", {{"donts", 6, 12}}},
        MarkCase{"a line break joins two words", "hello\nworld", {{"helloworld", 0, 11}}},
        MarkCase{
            "each place of a repeated word", "nope hello nope", {{"nope", 0, 4}, {"nope", 11, 15}}},
        MarkCase{
            "a mnemonic glued behind a word is no mnemonic", "hello\\EH", {{"hello\\EH", 0, 8}}},
        MarkCase{"letters beyond A to Z are skipped", "w\xc3\xa9orld x", {{"x", 8, 9}}},
        MarkCase{"a number the dictionary lacks", "hello 12", {{"12", 6, 8}}},
        MarkCase{"empty text", "", {}}),
    CaseName<MarkCase>);

TEST(UnknownWords, FollowAChangeOfTheFile) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\nhello=\n");
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    // An entry with an empty value counts as unknown although its key is in the file.
    EXPECT_EQ(UnknownWords("hello", dictionary).size(), 1u);
    // The writing goes through the object asked before, so an answer kept from then would be
    // noticed.
    ASSERT_TRUE(dictionary.WriteDictionaryEntry(DictionarySection, "hello", "\\HE"));
    EXPECT_TRUE(UnknownWords("hello", dictionary).empty());
}

} // namespace
