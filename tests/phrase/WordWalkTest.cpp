// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/WordWalk.h"

#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Checks the walk through the dictionary file, which goes from the text in the word box to the
// next greater key and starts over after the last one. NextDictionaryKey looks for that key and
// returns WalkEndMark when there is none; NextWalkWord adds the restart and gives an empty word if
// no key can be reached. The file is read at each step, so nothing is carried over between calls.
// WordBoxWords, which splits the box into words, is tested separately.
const char* const Dictionary = "[words]\n"
                               "hello=\\HE \\EH \\LO \\OW\n"
                               "Cat=\\KE \\AY \\TT\n"
                               "  apple  =\\AY \\PE \\LE\n"
                               "no equals sign here\n"
                               "\n"
                               "[other]\n"
                               "Mouse=\\MM \\AW \\SE\n"
                               "zzzzzzzzzz=never reached\n";

struct WalkCase : NamedCase {
    const char* wordBox;
    const char* next;
};

class NextWalkWordTest : public testing::TestWithParam<WalkCase> {};

// Keys are taken without surrounding blanks and in lower case, from whatever section they stand
// in, so the order here is apple, cat, hello, mouse. The key of ten z never appears: at the tenth
// place its z is greater than the ! of the end mark.
TEST_P(NextWalkWordTest, GoesToTheNextLowerCaseKey) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", Dictionary);
    EXPECT_EQ(NextWalkWord(folder / "Tellomat.Dic", GetParam().wordBox), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Walk, NextWalkWordTest,
    testing::Values(WalkCase{"empty box gives the first key", "", "apple"},
                    WalkCase{"keys compare in lower case", "apple", "cat"},
                    WalkCase{"from a key", "cat", "hello"},
                    WalkCase{"the box compares in lower case", "CAT", "hello"},
                    WalkCase{"keys of any section count", "hello", "mouse"},
                    WalkCase{"after the last key the first again", "mouse", "apple"},
                    WalkCase{"from a text that is no key", "m", "mouse"},
                    WalkCase{"end mark restarts", "zzzzzzzzz!!!", "apple"},
                    WalkCase{"end mark with blanks restarts", "  zzzzzzzzz!!!  ", "apple"},
                    WalkCase{"past every key restarts", "zzz", "apple"}),
    CaseName<WalkCase>);

TEST(NextWalkWord, MissingFileGivesNoWord) {
    TempFolder folder;
    EXPECT_EQ(NextWalkWord(folder / "Tellomat.Dic", ""), "");
    EXPECT_EQ(NextWalkWord(folder / "Tellomat.Dic", "hello"), "");
}

TEST(NextWalkWord, FileWithoutReachableKeyGivesNoWord) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\nno key on this line\nzzzzzzzzzz=beyond the end mark\n");
    // The line without an equals sign is no key and the other key lies beyond the end mark. The
    // restart finds nothing either, so the walk must end with an empty word instead of searching
    // on.
    EXPECT_EQ(NextWalkWord(folder / "Tellomat.Dic", ""), "");
    EXPECT_EQ(NextWalkWord(folder / "Tellomat.Dic", "zzzzzzzzz!!!"), "");
}

TEST(NextWalkWord, ReadsTheFileAgainAtEveryStep) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\nbee=\\BE\n");
    // With a single key the walk runs past it, restarts and arrives at the same word again.
    EXPECT_EQ(NextWalkWord(folder / "Tellomat.Dic", "bee"), "bee");
    folder.Write("Tellomat.Dic", "[words]\nbee=\\BE\ncow=\\KO\n");
    // The new key is found although the same path was read a moment ago, so a cache of the keys
    // would break this.
    EXPECT_EQ(NextWalkWord(folder / "Tellomat.Dic", "bee"), "cow");
}

TEST(NextDictionaryKey, ComparesByteCodesShorterFirst) {
    TempFolder folder;
    // The keys are out of order in the file on purpose: the result must come from comparing them,
    // with a before ab before abc, not from their position.
    folder.Write("Tellomat.Dic", "[words]\nab=1\na=2\nabc=3\n\xe9t\xe9=4\r\n");
    const auto file = folder / "Tellomat.Dic";
    EXPECT_EQ(NextDictionaryKey(file, ""), "a");
    EXPECT_EQ(NextDictionaryKey(file, "a"), "ab");
    EXPECT_EQ(NextDictionaryKey(file, "ab"), "abc");
    // Bytes above 127 sort after every letter, beyond the end mark: never reached.
    EXPECT_EQ(NextDictionaryKey(file, "abc"), std::string(WalkEndMark));
}

struct WordsCase : NamedCase {
    const char* wordBox;
    std::vector<std::string> words;
};

class WordBoxWordsTest : public testing::TestWithParam<WordsCase> {};

// Leading, trailing and repeated blanks yield no empty words. Tabs and commas do not separate, so
// "a,b\tc" stays one word.
TEST_P(WordBoxWordsTest, SplitsAtRunsOfBlanks) {
    EXPECT_EQ(WordBoxWords(GetParam().wordBox), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Words, WordBoxWordsTest,
    testing::Values(WordsCase{"empty box", "", {}}, WordsCase{"blanks only", "   ", {}},
                    WordsCase{"one word", "hello", {"hello"}},
                    WordsCase{"two words", "hello world", {"hello", "world"}},
                    WordsCase{"runs of blanks", "  hello   world  ", {"hello", "world"}},
                    WordsCase{"only the blank separates", "a,b\tc", {"a,b\tc"}}),
    CaseName<WordsCase>);

TEST(WordWalkOfNoRegularFile, AFifoOrFolderAtTheDictionaryPathHasNoWordsAndNeverBlocks) {
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "Fifo.Dic").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "Folder.Dic");
    // A blocking open of the FIFO would wait here for a writer for good.
    EXPECT_EQ(NextWalkWord(folder / "Fifo.Dic", "cat"), "");
    EXPECT_EQ(NextWalkWord(folder / "Folder.Dic", ""), "");
    // Lines may end in CR LF, and the last one needs no line end: a=2 still counts as a key, so
    // the walk goes from a to b and back to a.
    folder.Write("Words.Dic", "[words]\r\nb=1\r\na=2");
    EXPECT_EQ(NextWalkWord(folder / "Words.Dic", "a"), "b");
    EXPECT_EQ(NextWalkWord(folder / "Words.Dic", "b"), "a");
}

} // namespace
