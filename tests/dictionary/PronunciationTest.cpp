// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/Pronunciation.h"

#include "chipfacts/SpeechSounds.h"
#include "codes/CodeTable.h"
#include "codes/CodeText.h"
#include "phrase/SoundPalette.h"
#include "speech/SpeechEngine.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Checks how a written word becomes a line of sound mnemonics. The speech engine turns the word
// into phonemes, and rules that look at neighbouring sounds pick a mnemonic for each. Two tables
// give words with exact results, and later tests hold the proposals against the palette's example
// words and the code encoder. The last two tests start from phoneme text instead of a word and so
// check the later steps by themselves.
struct ProposalCase {
    const char* what;
    const char* word;
    const char* expected;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// ProposalCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ProposalCase& c, std::ostream* out) {
    *out << c.what << ": " << c.word;
}

class Proposal : public testing::TestWithParam<ProposalCase> {};

TEST_P(Proposal, IsSpeltFromThePalettesExampleWords) {
    // The expected values hold only with a working speech engine. Stopping here names the real
    // cause instead of reporting a wrong proposal.
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    const ProposalCase& c = GetParam();
    // The message adds the engine's phonemes, so a failure shows whether the engine now says the
    // word differently or the rules choose other sounds for the same phonemes.
    EXPECT_EQ(ProposeSayData(c.word), c.expected)
        << c.word << " = " << SpeechEngine::Shared().Phonemes(c.word);
}

// "bob" shows one consonant in two forms: BO before the back vowel OH, OB at the end after it.
// "cab" ends in EB instead, because its vowel AY counts as front.
INSTANTIATE_TEST_SUITE_P(SevenWords, Proposal,
                         testing::Values(ProposalCase{"yes", "yes", "\\IYEH \\SE"},
                                         ProposalCase{"go", "go", "\\GO \\OWWW"},
                                         ProposalCase{"key", "key", "\\KE \\IY"},
                                         ProposalCase{"food", "food", "\\FF \\UW \\OD"},
                                         ProposalCase{"cab", "cab", "\\KE \\AY \\EB"},
                                         ProposalCase{"bob", "bob", "\\BO \\OH \\OB"},
                                         ProposalCase{"do", "do", "\\DO \\UW"}),
                         CaseName<ProposalCase>);

// A stop follows the vowel after it, and at the end of a word the vowel before it. Between two
// vowels the one before decides: the p of "copy" is PO after the back OH, although the front IY
// follows. Before l the choice looks past it to the vowel, so "glue" begins GO LO and "clown" KE
// LE. A change to one rule can move several rows.
INSTANTIATE_TEST_SUITE_P(
    Rules, Proposal,
    testing::Values(
        ProposalCase{"front form before a front vowel", "get", "\\GE \\EH \\TT"},
        ProposalCase{"back form before a back vowel", "got", "\\GO \\OH \\TT"},
        ProposalCase{"final form after a back vowel", "book", "\\BO \\UH \\OK"},
        ProposalCase{"final form across a consonant", "task", "\\TU \\AY \\SE \\EK"},
        ProposalCase{"final stop before another stop", "act", "\\AY \\EK \\TT"},
        ProposalCase{"back form before r", "brown", "\\BO \\RR \\AXUW \\NE"},
        ProposalCase{"back form before w", "quick", "\\KO \\WW \\IH \\EK"},
        ProposalCase{"back s before w", "sweat", "\\SO \\WW \\EH \\TT"},
        ProposalCase{"before l the vowel after it, back", "glue", "\\GO \\LO \\UX"},
        ProposalCase{"before l the vowel after it, front", "clown", "\\KE \\LE \\AXUW \\NE"},
        ProposalCase{"between vowels the one before", "copy", "\\KO \\OH \\PO \\IY"},
        ProposalCase{"resonant at the end after a back vowel", "song", "\\SO \\OH \\NGO"},
        ProposalCase{"s at the end is front", "plus", "\\PO \\LO \\AX \\SE"},
        ProposalCase{"ow at the end of a word", "snow", "\\SE \\NO \\OWWW"},
        ProposalCase{"ow inside a word", "comb", "\\KO \\OW \\MM"},
        ProposalCase{"diphthong ow at the start", "ouch", "\\AYWW \\CH"},
        ProposalCase{"long i at the end", "sky", "\\SE \\KE \\OHIH"},
        ProposalCase{"short i before a voiceless consonant", "mice", "\\MM \\OHIY \\SE"},
        ProposalCase{"u after n", "new", "\\NO \\IHWW"},
        ProposalCase{"u after l", "blue", "\\BO \\LO \\UX"},
        ProposalCase{"j and u", "cute", "\\KE \\IYUW \\TT"},
        ProposalCase{"j before a back vowel", "yarn", "\\IYEH \\AWRR \\NO"},
        ProposalCase{"j before a front vowel", "year", "\\IY \\IYRR"},
        ProposalCase{"an R sound", "bird", "\\BE \\AXRR \\ED"},
        ProposalCase{"t and s", "parts", "\\PO \\AWRR \\TS"},
        ProposalCase{"t before a vowel", "ten", "\\TU \\EH \\NE"},
        ProposalCase{"the tapped t", "little", "\\LE \\IH \\TT \\EHLE"},
        ProposalCase{"e and l at the end", "spell", "\\SE \\PE \\EHLE"},
        ProposalCase{"a number", "12", "\\TT \\WW \\EHLE \\VV"},
        ProposalCase{"a number of two words", "21", "\\TT \\WW \\EH \\NE \\TU \\IY \\WW \\AX \\NO"},
        ProposalCase{"letters and digits only", "don't", "\\DO \\OW \\NO \\TT"},
        ProposalCase{"no letters at all", "#", ""}),
    CaseName<ProposalCase>);

// The palette's example words are the guide to the rules: each speech cell's example words are
// proposed with the cell's sound, but for these, where the rules follow other example words.
TEST(Proposal, OfAPaletteExampleWordHoldsItsCellsSound) {
    // Each item is the cell's name, a blank and the example word just as the tooltip spells it,
    // since the loop below builds its strings the same way.
    const std::set<std::string> expectedOtherwise = {
        "EY Hair",  "EY Gate",  "EY Beige", // en-us gives e@ (EYRR) and eI (EYIY, as in "Ate")
        "UX Food",                          // "food" is \FF \UW \OD, UX is for "blue"
        "ED Could",                         // U is back, as "Book" and "Took" end in OK
        "KO Fox",                           // the k of "fox" ends its syllable: OK
        "PO Pow",                           // aU is front by its first sound, as "Clown" begins KE
        "WH who",   "WH whale", "WH White", // en-us says them with h and w
    };
    std::set<std::string> otherwise;
    for (const SpeechSoundRow& row : SpeechSoundRows)
        for (const PaletteEntry& entry : SoundPalette()) {
            // Pairs the chip's sounds with the palette cells by caption; palette entries whose
            // caption is no speech sound are passed over.
            if (entry.caption != row.name)
                continue;
            std::stringstream tooltip(entry.tooltip);
            std::string word;
            while (std::getline(tooltip, word, ',')) {
                // Drops the blank after each comma. For a piece made only of blanks the search
                // gives npos, so the erase empties it and the next check skips it.
                word.erase(0, word.find_first_not_of(' '));
                if (word.empty())
                    continue;
                // Blanks at both ends let the search below match whole mnemonics only. Otherwise
                // the cell OW would be found in the proposal for "snow", \SE \NO \OWWW, as the
                // start of OWWW.
                const std::string proposal = " " + ProposeSayData(word) + " ";
                if (proposal.find(" \\" + std::string(row.name) + " ") == std::string::npos)
                    otherwise.insert(std::string(row.name) + " " + word);
            }
        }
    // Comparing the sets works both ways: a word that newly misses its cell's sound fails, and so
    // does a listed exception that has come to hold it. The list must therefore change together
    // with the rules.
    EXPECT_EQ(otherwise, expectedOtherwise);
}

TEST(Proposal, EncodesToTheCodesOfItsSoundsOnly) {
    for (const char* word : {"hello", "world", "thousand", "computer", "croissant", "1999"}) {
        const std::string proposal = ProposeSayData(word);
        ASSERT_FALSE(proposal.empty()) << word;
        std::size_t tokens = 0;
        // Each mnemonic begins with one backslash, so this counts them: "\KE \IY" gives 2. An
        // equal number of codes then means that no sound was lost and the blanks between them
        // added nothing.
        for (char c : proposal)
            tokens += c == '\\';
        const std::string codes = EncodeCodeText(proposal);
        EXPECT_EQ(codes.size(), tokens) << word << ": " << proposal;
        for (char code : codes) {
            // Where char is signed, a code such as 128 would come out as -128 and miss the range,
            // hence the step through unsigned char.
            const int value = static_cast<unsigned char>(code);
            EXPECT_TRUE(value >= 128 && value <= 199) << word << ": " << value;
        }
    }
}

// Blanks part the words and underscores the phonemes. The marks ' and , before a vowel go, so
// "'oU" becomes "oU" and ",3:" becomes "3:". The blank at the end adds no empty word, and an empty
// text gives no words at all.
TEST(PhonemeWords, TakesOffStressMarksAndSplitsWords) {
    const std::vector<std::vector<std::string>> expected = {{"h", "@", "l", "oU"},
                                                            {"w", "3:", "l", "d"}};
    EXPECT_EQ(PhonemeWords("h_@_l_'oU w_,3:_l_d "), expected);
    EXPECT_TRUE(PhonemeWords("").empty());
}

// "X9" and "?" stand for phonemes without a mnemonic. They are left out without a trace, not even
// an extra blank, and the known sounds before them are kept.
TEST(PhonemesToSayData, DropsPhonemesTheTableLacks) {
    EXPECT_EQ(PhonemesToSayData("k_'i:_X9_?"), "\\KE \\IY");
}

} // namespace
