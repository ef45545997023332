// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryEntries.h"
#include "files/ProfileIndex.h"

#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A file and the names asked for in it: the dictionary's index must answer every question
// exactly as the profile reader's index does.
struct TrickyFile : NamedCase {
    // Raw bytes of the file, line endings, byte order mark and NULs included. A case carries no
    // expected answers, since the profile reader supplies them, so a new case needs only a name
    // and this text.
    std::string content;
};

class DictionaryEntriesParse : public testing::TestWithParam<TrickyFile> {};

// Asked of each file in full, names the file lacks too: 6 sections times 17 keys make 102 look-ups
// a case. The spellings of one name differ in letter case and outer blanks, so both indexes must
// fold and trim alike, and the empty name checks "[]" and lines above the first header.
const std::vector<std::string> Sections = {"Words", "words", " WORDS ", "other", "", "x"};
const std::vector<std::string> Keys = {"a",   "A",       " a ",     "b",     "B",    "c",
                                       "top", "my word", "MY WORD", "",      "x",    "\\A",
                                       ";a",  "k500",    "K999",    "k1000", "first"};

// Copies the view into an owned string so that it compares with the reader's optional. A missing
// entry stays nullopt and an empty value stays an empty string, so mixing up the two fails the
// test.
std::optional<std::string> Found(const DictionaryEntries& entries, const std::string& section,
                                 const std::string& key) {
    const std::optional<std::string_view> value = entries.Find(section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

TEST_P(DictionaryEntriesParse, AnswersAsTheProfileReader) {
    const std::string& content = GetParam().content;
    const ProfileIndex reader(content);
    const DictionaryEntries entries(content);
    for (const std::string& section : Sections)
        for (const std::string& key : Keys)
            EXPECT_EQ(Found(entries, section, key), reader.Find(section, key))
                << "[" << section << "] " << key;
}

std::string ManyEntries() {
    // Keys of both cases, each twice: the first one written wins.
    std::string content = "[words]\n";
    for (int i = 0; i < 1000; ++i)
        content += "k" + std::to_string(i) + "=\\first" + std::to_string(i) + "\n";
    // The upper case keys come after all the lower case ones, so asking for "K999" must still give
    // \first999, though the line spelt exactly that way holds \second999. "k1000" lies one past
    // the last number and must be missing.
    for (int i = 0; i < 1000; ++i)
        content += "K" + std::to_string(i) + "=\\second" + std::to_string(i) + "\n";
    return content;
}

// Kept as an array because its size counts the NULs. A string built from the bare pointer would
// end at the first NUL, after "a=\A"; the table passes sizeof less one, which leaves out only the
// terminator that the literal adds.
const char WithNulsText[] = "[words]\na=\\A\0\0\nb=\0\\B\n";

INSTANTIATE_TEST_SUITE_P(
    Table, DictionaryEntriesParse,
    testing::Values(
        TrickyFile{"duplicate keys", "[words]\na=\\1\nA=\\2\na=\\3\nb=\\4\n"},
        TrickyFile{"blank lines and blanks around names and values",
                   "[words]\n\n   \n  a  =  \\AA  \n\t b\t=\t\\BB\t\nmy word = \\M \n"},
        TrickyFile{"CRLF endings", "[words]\r\na=\\AA\r\nb=\\BB\r\n"},
        TrickyFile{"CR endings", "[words]\ra=\\AA\rb=\\BB"},
        TrickyFile{"mixed endings", "[words]\r\na=\\AA\rb=\\BB\nc=\\CC\r\n\r\n"},
        TrickyFile{"section letter case", "[WoRdS]\na=\\A\n[OTHER]\nb=\\B\n"},
        TrickyFile{"a repeated section adds nothing",
                   "[words]\na=\\1\n[other]\nb=\\2\n[WORDS]\nc=\\3\na=\\4\n"},
        TrickyFile{"other sections and lines above the first",
                   "top=\\T\n[other]\na=\\O\n[words]\na=\\W\n[x]\nx=\\X\n"},
        TrickyFile{"a byte order mark before the header", "\xEF\xBB\xBF[words]\na=\\A\n"},
        TrickyFile{"no final line break", "[words]\na=\\A"},
        TrickyFile{"comments", "[words]\n;a=\\1\n  ;b=\\2\nc;=\\3\n"},
        TrickyFile{"headers without a closing bracket or with text after it",
                   "[ words \na=\\1\n  [other] b=\\2\nb=\\3\n"},
        TrickyFile{"empty keys", "[words]\n=\\1\n  =\\2\na=\n"},
        TrickyFile{"an empty section name", "[]\na=\\1\n[words]\nb=\\2\n"},
        TrickyFile{"equals signs in the value", "[words]\na==\\A=\\B\n"},
        TrickyFile{"NUL characters", std::string(WithNulsText, sizeof WithNulsText - 1)},
        TrickyFile{"an empty file", ""},
        TrickyFile{"many entries of both letter cases", ManyEntries()}),
    CaseName<TrickyFile>);

TEST(DictionaryEntries, TrimsAValueAsTheReaderDoes) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the NULs in the view's length. Here the two NULs go first, then the
    // blanks at both ends. In the next check the last NUL goes, then the blank before it, and the
    // NUL thus laid bare stays: "\A", NUL, blank, NUL becomes "\A", NUL.
    EXPECT_EQ(DictionaryValue(" \\A \0\0"sv), "\\A"sv);
    // Only NULs at the very end go before the blanks are removed.
    EXPECT_EQ(DictionaryValue("\\A\0 \0"sv), "\\A\0"sv);
    EXPECT_EQ(DictionaryValue(""), "");
}

} // namespace
