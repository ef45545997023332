// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryEditing.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A "\r\n" pair counts as one break. A break ends a line and does not open another, so "a\n" is
// one line, "\n\n" is two empty ones and an empty text has none.
TEST(SplitLines, SplitsAtEveryKindOfLineBreak) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\n"), (Lines{"a"}));
    EXPECT_EQ(SplitLines("\n\n"), (Lines{"", ""}));
    EXPECT_EQ(SplitLines(""), Lines{});
}

// The key ends at the first "=", so the B in "K=a=B" keeps its case. A line without "=" is lowered
// whole, and the byte \xc9 stays because it is not ASCII.
TEST(LowerCaseKey, LowersOnlyTheKey) {
    EXPECT_EQ(LowerCaseKey("HeLLo=\\HH \\EH"), "hello=\\HH \\EH");
    EXPECT_EQ(LowerCaseKey("K=a=B"), "k=a=B");
    EXPECT_EQ(LowerCaseKey("[Words]"), "[words]");
    EXPECT_EQ(LowerCaseKey("CAF\xc9=X"), "caf\xc9=X");
}

TEST(EraseBlankEntries, KeepsOneHeaderAndTheEntriesWithAValue) {
    EXPECT_EQ(EraseBlankEntries("[Words]\nHello=\\HH \\EH\nempty=\n\n"),
              "[words]\nhello=\\HH \\EH\n");
}

TEST(EraseBlankEntries, KeepsLinesByteForByteApartFromTheKey) {
    // Values of blanks or tabs count as empty, and lines without "=" go too. Blanks around a kept
    // key and value stay, the second header is dropped, and the last line gains a line break.
    EXPECT_EQ(EraseBlankEntries("[words]\r\n  Spaced = \\AA  \r\nblank=   \r\nno equals\r\n"
                                "[words]\r\nTwo=a=B\r\n\tTab=\t\r\nlast=\\ZZ"),
              "[words]\n  spaced = \\AA  \ntwo=a=B\nlast=\\ZZ\n");
    EXPECT_EQ(EraseBlankEntries(""), "[words]\n");
}

TEST(SortEntries, SortsByByteCodesUnderOneHeader) {
    // Keys are lowered before sorting, so Alpha comes after ab and not before it. "a=" precedes
    // "ab=" because the byte of "=" is smaller than that of "b".
    EXPECT_EQ(SortEntries("[Words]\nzeta=\\Z\n1st=\\F\nAlpha=\\A\n\n[words]\nab=\\X\na=\\Y\n"),
              "[words]\n1st=\\F\na=\\Y\nab=\\X\nalpha=\\A\nzeta=\\Z\n");
}

TEST(SortEntries, CaseOfValuesCountsAndBlankEntriesStay) {
    // "K=B" becomes "k=B" and comes before "k=b", since capitals have the smaller bytes. Sorting
    // removes neither the empty value nor the line without "=", unlike EraseBlankEntries.
    EXPECT_EQ(SortEntries("k=b\nK=B\nempty=\nnoequals\n"), "[words]\nempty=\nk=B\nk=b\nnoequals\n");
}

TEST(QuickSort, GivesTheSortedOrder) {
    // The fixed seed gives the same sequence in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<Lines> inputs = {{},
                                 {"a"},
                                 {"b", "a"},
                                 {"a", "a", "a"},
                                 {"abc", "ab", "a", "", "abd"},
                                 {"B", "a", "A", "b"}};
    Lines ascending, descending, shuffled, few;
    // Six digits throughout make text order equal to number order, so ascending really is sorted.
    // The second list has three different values in 3000 lines and tests long runs of equal keys.
    for (int i = 0; i < 3000; ++i) {
        ascending.push_back(std::to_string(100000 + i));
        few.push_back(std::string(1, static_cast<char>('a' + random() % 3)));
    }
    descending.assign(ascending.rbegin(), ascending.rend());
    shuffled = ascending;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    inputs.insert(inputs.end(), {ascending, descending, shuffled, few});
    // Bytes above 127 sort after the ASCII ones.
    inputs.push_back({"\xe9t\xe9", "zoo", "Zoo", "\x01"});

    // Takes a copy of each list, because QuickSort works in place and the expected order is made
    // from the same unsorted lines.
    for (Lines lines : inputs) {
        Lines expected = lines;
        std::sort(expected.begin(), expected.end());
        // The last index is inclusive. For the empty list the call is QuickSort(lines, 0, -1),
        // which must do nothing; the cast comes before the subtraction so that it yields -1.
        QuickSort(lines, 0, static_cast<int>(lines.size()) - 1);
        EXPECT_EQ(lines, expected);
    }
}

TEST(QuickSort, SortsOnlyTheRangeGiven) {
    Lines lines = {"z", "d", "c", "b", "a"};
    // Sorts indices 1 to 3. The "z" in front and the "a" behind are out of order on purpose and
    // must stay put.
    QuickSort(lines, 1, 3);
    EXPECT_EQ(lines, (Lines{"z", "b", "c", "d", "a"}));
}

class ImportWords : public testing::Test {
  protected:
    // Members are built before this body runs, so the dictionary gets its path while the file is
    // not there yet. The entries have to be found when they are looked up later.
    ImportWords() { folder.Write("Tellomat.Dic", "[words]\nknown=\\NO\nempty=\n"); }
    // Declared before the dictionary because that one's path is made from it; members are built in
    // this order and destroyed in reverse.
    TempFolder folder;
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
};

TEST_F(ImportWords, TakesNewLetterRunsInLowerCase) {
    // Digits and apostrophes end a run of letters like blanks do: "ab3cd" gives two words and
    // "don't" gives "don" and "t", in the order of the text.
    EXPECT_EQ(NewImportWords("Hello World\nab3cd don't\n", dictionary, ""),
              (Lines{"hello", "world", "ab", "cd", "don", "t"}));
}

TEST_F(ImportWords, WordsTheFileHoldsAreNotNew) {
    // An empty value still means the word is there.
    EXPECT_EQ(NewImportWords("known KNOWN empty fresh", dictionary, ""), Lines{"fresh"});
}

TEST_F(ImportWords, EachNewWordOnceAndNotWhenTheEditorHoldsIt) {
    // Keys typed into the editor count although unsaved; a line without "=" is no key.
    EXPECT_EQ(NewImportWords("again\nAgain again\nunsaved typed against", dictionary,
                             "[words]\nUnsaved=\n typed = \\TT\nagainst\n"),
              (Lines{"again", "against"}));
}

TEST_F(ImportWords, EmptyListGivesNothing) {
    EXPECT_EQ(NewImportWords("", dictionary, ""), Lines{});
    EXPECT_EQ(NewImportWords("123 -- '", dictionary, ""), Lines{});
}

} // namespace
