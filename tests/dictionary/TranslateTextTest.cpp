// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/TranslateText.h"

#include "codes/CodeText.h"
#include "tests/support/NamedCase.h"
#include "tests/support/PlainTranslator.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <chrono>

#include <ostream>
#include <string>

namespace {

// Checks how text becomes a string of speech mnemonics through a dictionary file, from single
// words and pauses up to entries that lead back to themselves. The first table shares one
// dictionary and pins down the rules for blanks, commas and skipped characters. The tests after it
// write dictionaries of their own, some built to meet the nesting, look-up or work bound, and
// compute the expected text from that bound. The last table compares the translator with a plain
// one that serves as reference, and its codes and counts with those of the reference text.
const char* const Words = "[words]\n"
                          "hello=\\HE \\LO\n"
                          "world=\\WO\n"
                          "Capital=\\CA\n"
                          "dont=\\DO\n"
                          "helloworld=\\HW\n"
                          "greeting=hello world\n"
                          "pausing=hello  world\n"
                          "nothing=\n"
                          "silent=unknown\n";

struct TranslateCase : NamedCase {
    std::string text;
    std::string expected;
};

class Translate : public testing::TestWithParam<TranslateCase> {
  protected:
    // Members are built before this body runs, so the dictionary object exists before its file
    // does; it has to read the file when it is asked, not when it is made.
    Translate() { folder.Write("Tellomat.Dic", Words); }
    TempFolder folder;
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
};

TEST_P(Translate, GivesTheMnemonicText) {
    EXPECT_EQ(TranslateText(GetParam().text, dictionary), GetParam().expected) << GetParam().what;
}

// A run of separators is judged as a whole. Between words one blank writes nothing, two write \P6,
// three or more \P4 \P1, while a comma writes \P2 and swallows the blanks beside it. In "hello .
// world" the full stop drops out, which leaves three blanks and so \P4 \P1. Blanks at the end
// write nothing, but a comma there keeps its \P2. A line break is dropped too, so "hello\nworld"
// looks up helloworld.
INSTANTIATE_TEST_SUITE_P(
    Table, Translate,
    testing::Values(TranslateCase{"mnemonics joined directly", "\\IY \\EH", "\\IY\\EH"},
                    TranslateCase{"one blank between words", "hello world", "\\HE\\LO\\WO"},
                    TranslateCase{"two blanks", "hello  world", "\\HE\\LO \\P6\\WO"},
                    TranslateCase{"three blanks", "hello   world", "\\HE\\LO \\P4 \\P1\\WO"},
                    TranslateCase{"four blanks", "hello    world", "\\HE\\LO \\P4 \\P1\\WO"},
                    TranslateCase{"ten blanks", "hello          world", "\\HE\\LO \\P4 \\P1\\WO"},
                    TranslateCase{"comma and blank", "hello, world", "\\HE\\LO \\P2\\WO"},
                    TranslateCase{"two commas", "hello,,world", "\\HE\\LO \\P2 \\P2\\WO"},
                    TranslateCase{"blank comma blank", "hello , world", "\\HE\\LO \\P2\\WO"},
                    TranslateCase{"blanks at the end", "hello    ", "\\HE\\LO"},
                    TranslateCase{"comma at the end", "hello,", "\\HE\\LO \\P2"},
                    TranslateCase{"two blanks at the start", "  hello", " \\P6\\HE\\LO"},
                    TranslateCase{"one blank at the start", " hello", "\\HE\\LO"},
                    TranslateCase{"apostrophe skipped", "don't", "\\DO"},
                    TranslateCase{"line break is no separator", "hello\nworld", "\\HW"},
                    TranslateCase{"full stop skipped inside a run", "hello .  world",
                                  "\\HE\\LO \\P4 \\P1\\WO"},
                    TranslateCase{"note mnemonic", "\\NTC#1", "\\NTC#1"},
                    TranslateCase{"look-up in upper case", "HELLO", "\\HE\\LO"},
                    TranslateCase{"key written with a capital", "capital", "\\CA"},
                    TranslateCase{"entry of plain words", "greeting", "\\HE\\LO\\WO"},
                    TranslateCase{"entry with a pause", "pausing,", "\\HE\\LO \\P6\\WO \\P2"},
                    TranslateCase{"unknown word dropped", "unknown world", "\\WO"},
                    TranslateCase{"empty value adds nothing", "nothing world", "\\WO"},
                    TranslateCase{"value translating to nothing", "silent", ""},
                    TranslateCase{"mnemonic glued to a word is looked up", "hello\\EH", ""},
                    TranslateCase{"characters outside A to Z skipped", "w\xe9orld", "\\WO"},
                    TranslateCase{"empty text", "", ""}, TranslateCase{"only blanks", "     ", ""}),
    CaseName<TranslateCase>);

// The first look-up finds no file at all. The entry is then written through the same object, so a
// result or a state of the file kept from the first call would show as an empty text.
TEST(TranslateText, SeesAWordWrittenSinceTheLastTranslation) {
    TempFolder folder;
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_EQ(TranslateText("new", dictionary), "");
    ASSERT_TRUE(dictionary.WriteDictionaryEntry("Words", "new", "\\NU"));
    EXPECT_EQ(TranslateText("new", dictionary), "\\NU");
}

TEST(TranslateText, EntryLeadingBackToItselfEnds) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\nself=\\S self\nloop=loop\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    // Each of the 32 nested look-ups adds its mnemonic; the 33rd is cut off and adds nothing.
    EXPECT_EQ(TranslateText("self", dictionary), Repeated("\\S", MaximumNestedLookups));
    // Running out of nesting ends that branch alone: the mnemonic behind the loop still comes
    // through.
    EXPECT_EQ(TranslateText("loop \\IY", dictionary), "\\IY");
}

TEST(TranslateText, CycleThroughOtherEntriesEnds) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\nping=\\PI pong\npong=\\PO ping\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    // Nesting counts levels, whichever entry they are in: 32 levels alternate between ping and
    // pong, which gives 16 pairs.
    EXPECT_EQ(TranslateText("ping", dictionary), Repeated("\\PI\\PO", MaximumNestedLookups / 2));
}

TEST(TranslateText, ThirtyTwoNestedLookupsAreAllowed) {
    TempFolder folder;
    std::string content = "[words]\n";
    // Writes a chain of 39 entries, w1 to w39, each naming the next. It has to be longer than the
    // 32 levels allowed, so that the bound and not the end of the chain stops the translation at
    // \M32.
    for (int i = 1; i < 40; ++i)
        content += "w" + std::to_string(i) + "=\\M" + std::to_string(i) + " w" +
                   std::to_string(i + 1) + "\n";
    folder.Write("Tellomat.Dic", content);
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    std::string expected;
    for (int i = 1; i <= MaximumNestedLookups; ++i)
        expected += "\\M" + std::to_string(i);
    EXPECT_EQ(TranslateText("w1", dictionary), expected);
}

TEST(TranslateText, EntryThatMultipliesItselfEnds) {
    // Every look-up of "twice" asks for two more: the number of look-ups bounds it where
    // nesting alone would allow four thousand million.
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\ntwice=twice twice\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    // A mnemonic in the text needs no look-up, so \IY is still written after the look-ups have run
    // out.
    EXPECT_EQ(TranslateText("twice \\IY", dictionary), "\\IY");
}

TEST(TranslateText, ResultIsBoundedInSize) {
    TempFolder folder;
    const std::string sounds = Repeated("\\IY", 50000);
    folder.Write("Tellomat.Dic", "[words]\ngrow=" + sounds + " grow grow\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    const std::string grown = TranslateText("grow", dictionary);
    // Every look-up reads the value and writes about as much, so half the budget is written.
    const std::size_t budget = TranslationLimits{}.PooledOver(4).work;
    EXPECT_LE(grown.size(), budget / 2);
    // The result may miss half the budget by less than one value's mnemonics, 150,000 characters,
    // since another look-up fits until then.
    EXPECT_GT(grown.size(), budget / 2 - sounds.size());
    EXPECT_EQ(grown.substr(0, 6), "\\IY\\IY");
}

TEST(TranslateText, LongEntryOfWordsIsCutAtTheWorkBudget) {
    // Each look-up of "a" reads a long value holding two thousand more of them: below the
    // number of look-ups, but without the budget this scans thousands of millions of
    // characters.
    TempFolder folder;
    // The value is 3 + 2 * 2000 = 4,003 characters, so a look-up costs 4,006 with the three it
    // writes; the 5 passed to PooledOver below is the length of the text "a \OY".
    const std::string value = "\\IY" + Repeated(" a", 2000);
    folder.Write("Tellomat.Dic", "[words]\na=" + value + "\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    // Every look-up reads the value and writes one mnemonic, until the budget cannot pay for
    // one more.
    const std::size_t paidFor = TranslationLimits{}.PooledOver(5).work / (value.size() + 3);
    // Makes sure the work runs out before the look-ups do; otherwise the count below would measure
    // the wrong bound.
    ASSERT_LT(paidFor, static_cast<std::size_t>(MaximumLookups));
    // Unlike look-ups or nesting, spent work ends the whole translation, so the \OY at the end is
    // missing.
    EXPECT_EQ(TranslateText("a \\OY", dictionary), Repeated("\\IY", static_cast<int>(paidFor)));
}

TEST(TranslateText, LongestSayDataOfLongEntriesIsTranslatedWhole) {
    // 32,767 characters of words, each word's entry 255 characters long.
    TempFolder folder;
    const std::string entry = Repeated("\\IY", 85);
    folder.Write("Tellomat.Dic", "[words]\na=" + entry + "\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    // 16,383 pairs and one more letter make 32,767 characters and 16,384 words. One blank between
    // words writes no pause, so the result is the entry 16,384 times, 4,177,920 characters.
    const std::string sayData = Repeated("a ", 16383) + "a";
    ASSERT_EQ(sayData.size(), 32767u);
    ASSERT_EQ(entry.size(), 255u);
    EXPECT_EQ(TranslateText(sayData, dictionary), Repeated(entry, 16384));
}

// The allowances grow with the text: a text far longer than the longest Say Data, every word
// of it with a long entry, comes through whole; and one full of a word whose entry names
// itself twice stops after about the work such a text may take, saying that it was cut.
TEST(TranslateText, BoundsGrowWithTheText) {
    TempFolder folder;
    const std::string entry = Repeated("\\IY", 85);
    folder.Write("Tellomat.Dic", "[words]\na=" + entry + "\ntwice=\\IY twice twice\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    const std::string sayData = Repeated("a ", 400'000) + "a";
    const MnemonicTranslation whole = TranslateToMnemonics(sayData, *dictionary.Entries());
    EXPECT_EQ(whole.cut, TranslationCut::None);
    EXPECT_EQ(whole.text.size(), entry.size() * 400'001);

    const std::string twice = Repeated("twice ", 100'000);
    // A translation that did not stop at its bounds would double at each level and run far past
    // the 20 seconds.
    const auto started = std::chrono::steady_clock::now();
    const CountedTranslation counted = CountTranslatedCodes(twice, *dictionary.Entries());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_NE(counted.cut, TranslationCut::None);
    EXPECT_GT(counted.codeCount, 0u);
    EXPECT_LE(counted.mnemonicLength, TranslationLimits{}.PooledOver(twice.size()).work / 2);
}

} // namespace

namespace {

// Dictionaries whose entries are met again and again, some into the bounds: what the
// translator takes again from an earlier look-up must be what translating afresh gives, and
// the codes and their count what the encoder makes of the mnemonic text.
struct RepeatCase : NamedCase {
    std::string dictionary;
    std::string sayData;
    TranslationLimits limits;
};

class TranslateRepeated : public testing::TestWithParam<RepeatCase> {};

TEST_P(TranslateRepeated, GivesWhatTheAlgorithmGivesAfresh) {
    const RepeatCase& c = GetParam();
    TempFolder folder;
    folder.Write("Tellomat.Dic", c.dictionary);
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    // The reference is translated under the same limits, so both must also cut at the same place.
    const std::string expected = PlainTranslator(dictionary, c.limits).Translate(c.sayData);
    EXPECT_EQ(TranslateText(c.sayData, dictionary, c.limits), expected);
    const EncodedTranslation encoded = TranslateToCodes(c.sayData, *dictionary.Entries(), c.limits);
    EXPECT_EQ(encoded.codes, EncodeCodeText(expected));
    EXPECT_EQ(encoded.mnemonicLength, expected.size());
    const CountedTranslation counted =
        CountTranslatedCodes(c.sayData, *dictionary.Entries(), c.limits);
    EXPECT_EQ(counted.codeCount, encoded.codes.size());
    EXPECT_EQ(counted.mnemonicLength, expected.size());
}

// Bounds that do not grow with the text.
TranslationLimits Limits(int nested, long lookups, std::size_t work) {
    return {nested, lookups, work, 0, 0};
}

// An array and not a pointer, so that sizeof counts the two NULs inside; the table subtracts one
// for the NUL that ends the literal.
const char PaddedValues[] = "[words]\nw=  \\IY \0\0\nv= w w \n";

// One t leads to 4 u, 8 v and 24 w, 37 look-ups over four levels. Hence 30 look-ups run out within
// the first t, and 3 levels stop short of w.
const std::string Layers = "[words]\nw=\\IY\\EH, \\NTC#1\nv=w w  w\nu=v,v\nt=u u u u\n"
                           "self=\\AX self\nloop=a\na=b\nb=loop \\OW\n";

// In "v u" with two levels, v reaches w when met at the top but not inside u, so what was kept
// from the first v must not be used again for the second. The word of a million codes is 2,000
// times w with 500 mnemonics each.
INSTANTIATE_TEST_SUITE_P(
    Table, TranslateRepeated,
    testing::Values(
        RepeatCase{"layers of repeated entries", Layers, "t t, u   v w", {}},
        RepeatCase{"an entry that names itself", Layers, "self self w", {}},
        RepeatCase{"a loop through three entries", Layers, "loop w loop", {}},
        RepeatCase{"nesting that runs out inside a repeated entry", Layers, "t w t",
                   Limits(3, MaximumLookups, TranslationWorkBudget)},
        RepeatCase{"nesting that runs out at the deepest layer", Layers, "t t",
                   Limits(4, MaximumLookups, TranslationWorkBudget)},
        RepeatCase{"an entry met first near the top, then deeper than the nesting allows", Layers,
                   "v u", Limits(2, MaximumLookups, TranslationWorkBudget)},
        RepeatCase{"look-ups that run out half-way", Layers, "t t t",
                   Limits(MaximumNestedLookups, 30, TranslationWorkBudget)},
        RepeatCase{"work that runs out half-way", Layers, "t t t",
                   Limits(MaximumNestedLookups, MaximumLookups, 700)},
        RepeatCase{"work that runs out at once", Layers, "t", Limits(32, 1000, 5)},
        RepeatCase{"a word of about a million codes",
                   "[words]\nw=" + Repeated("\\IY", 500) + "\nbig=" + Repeated("w ", 2000) + "\n",
                   "big, big",
                   {}},
        RepeatCase{"values with blanks and NULs around them",
                   std::string(PaddedValues, sizeof PaddedValues - 1),
                   "v v w",
                   {}}),
    CaseName<RepeatCase>);

} // namespace
