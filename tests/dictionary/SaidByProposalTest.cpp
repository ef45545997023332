// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryEntries.h"
#include "dictionary/EncodeSayData.h"
#include "dictionary/Pronunciation.h"
#include "dictionary/ProposalCache.h"
#include "dictionary/TranslateText.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks what a translation says for words the dictionary has, lacks or leaves blank, with a
// source of proposals and without one. The text goes through this small dictionary, words it lacks
// go to the source, and the notes record each word that was not said plainly from an entry. The
// table runs each text both ways and holds the encoder and the code counter to the same notes. The
// last test swaps the direct source for a cache that starts empty and is filled from the notes.
const char* const Words = "[words]\n"
                          "hello=\\HE \\LO\n"
                          "nothing=\n"
                          "greet=world\n";

// The proposals of the speech engine, as the program makes them.
std::optional<std::string> Proposed(std::string_view word) {
    // The optional is filled even when the engine proposes an empty string, so with this source no
    // word counts as still waiting for its proposal.
    return ProposeSayData(word);
}

// A proposal as the translation writes it: the mnemonics of one word without blanks between.
std::string Joined(std::string mnemonics) {
    std::erase(mnemonics, ' ');
    return mnemonics;
}

struct SaidCase : NamedCase {
    std::string text;
    // With proposals ("WORLD" stands for the proposal of "world") and without.
    std::string withProposals;
    // Offsets into the text, the end one past the last character: "World" in "hello World" is 6 to
    // 11. They cover the whole run between blanks even if the name is only a part of it, so \BOGUS
    // in "\IY\BOGUS" is noted as 0 to 9.
    std::vector<WordSpan> spansWith;
    std::string without;
    std::vector<WordSpan> spansWithout;
};

class SaidByProposal : public testing::TestWithParam<SaidCase> {
  protected:
    static std::string WithWorld(std::string text) {
        if (const std::size_t at = text.find("WORLD"); at != std::string::npos)
            text.replace(at, 5, Joined(ProposeSayData("world")));
        return text;
    }
    DictionaryEntries entries{Words};
};

TEST_P(SaidByProposal, OnlyWordsTheDictionaryLacksAndTheTranslationTellsHowEachWasSaid) {
    const SaidCase& c = GetParam();
    // With an empty proposal the WORLD of the expected texts would shrink to nothing, and the runs
    // with and without proposals could no longer be told apart.
    ASSERT_FALSE(ProposeSayData("world").empty()) << "the speech engine proposes nothing";

    const MnemonicTranslation on = TranslateToMnemonics(c.text, entries, {}, Proposed);
    EXPECT_EQ(on.text, WithWorld(c.withProposals));
    EXPECT_EQ(on.notes.spans, c.spansWith);
    EXPECT_TRUE(on.notes.unproposed.empty());

    // Without a source a missing word adds nothing to the text and is noted as not in the
    // dictionary.
    const MnemonicTranslation off = TranslateToMnemonics(c.text, entries);
    EXPECT_EQ(off.text, c.without);
    EXPECT_EQ(off.notes.spans, c.spansWithout);

    // The codes and their count tell the same words.
    EXPECT_EQ(TranslateAndEncodeSayData(c.text, entries, Proposed).notes.spans, c.spansWith);
    EXPECT_EQ(CountSayDataCodes(c.text, entries).notes.spans, c.spansWithout);
}

// In the "greet" case the entry exists but its value is a word the dictionary lacks. With
// proposals that word is said and nothing is noted. Without them the note names "greet", the word
// in the user's text, as an entry that says nothing, and not the "world" inside it. Mnemonics that
// give no code stay in the translated text and are only noted.
const SaidCase SaidCases[] = {
    {{"an entry"}, "hello", "\\HE\\LO", {}, "\\HE\\LO", {}},
    {{"a blank entry says nothing either way"},
     "nothing hello",
     "\\HE\\LO",
     {{"nothing", 0, 7, WordSaid::EntrySaysNothing}},
     "\\HE\\LO",
     {{"nothing", 0, 7, WordSaid::EntrySaysNothing}}},
    {{"a missing word"},
     "hello World",
     "\\HE\\LOWORLD",
     {{"World", 6, 11, WordSaid::ByProposal}},
     "\\HE\\LO",
     {{"World", 6, 11, WordSaid::NotInDictionary}}},
    {{"a missing word in an entry's value"},
     "greet",
     "WORLD",
     {},
     "",
     {{"greet", 0, 5, WordSaid::EntrySaysNothing}}},
    {{"a mnemonic that names no code"},
     "\\IY\\BOGUS hello",
     "\\IY\\BOGUS\\HE\\LO",
     {{"\\BOGUS", 0, 9, WordSaid::NamesNoCode}},
     "\\IY\\BOGUS\\HE\\LO",
     {{"\\BOGUS", 0, 9, WordSaid::NamesNoCode}}},
    {{"a number above 255"},
     "\\255 \\256",
     "\\255\\256",
     {{"\\256", 5, 9, WordSaid::NumberAbove255}},
     "\\255\\256",
     {{"\\256", 5, 9, WordSaid::NumberAbove255}}},
};

INSTANTIATE_TEST_SUITE_P(Table, SaidByProposal, testing::ValuesIn(SaidCases), CaseName<SaidCase>);

// A window's cache knows no word at first: the translation names the words to propose, and
// once their proposals are in the cache says them.
TEST(ProposalCache, NamesTheWordsItDoesNotKnowUntilTheirProposalsAreIn) {
    const DictionaryEntries entries(Words);
    ProposalCache cache;
    const std::string text = "World greet hello world zzzz";
    const MnemonicTranslation first = TranslateToMnemonics(text, entries, {}, cache.Source());
    EXPECT_EQ(first.text, "\\HE\\LO");
    // "world" is wanted three times, as "World", through "greet" and as itself, but is named once,
    // in lower case and in order of first use. "hello" has an entry and is not listed.
    EXPECT_EQ(first.notes.unproposed, (std::vector<std::string>{"world", "zzzz"}));

    // The words are added just as the notes spell them, and that one entry then serves each
    // spelling in the text.
    for (const std::string& word : first.notes.unproposed)
        cache.Add(word, ProposeSayData(word));
    EXPECT_TRUE(cache.Knows("world"));
    const MnemonicTranslation second = TranslateToMnemonics(text, entries, {}, cache.Source());
    const std::string world = Joined(ProposeSayData("world"));
    EXPECT_TRUE(second.notes.unproposed.empty());
    // "World" and "greet" come first, so the text must open with the proposal twice. The rest is
    // not compared.
    EXPECT_EQ(second.text.substr(0, 2 * world.size()), world + world);
    // The note keeps the spelling of the text, capital included, though the cache was filled under
    // "world".
    EXPECT_EQ(second.notes.spans[0], (WordSpan{"World", 0, 5, WordSaid::ByProposal}));
}

} // namespace
