// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/DictionaryFile.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Turns Say Data (plain words, mnemonics, blanks and commas) into mnemonic text: mnemonics
// pass unchanged, every plain word is replaced by the translation of its dictionary entry
// (DictionarySection), and runs of blanks and commas become pause mnemonics.
//
// Entries that lead back to themselves, or that hold long values full of words, cannot make it
// run without end or for minutes: look-ups nest at most MaximumNestedLookups deep, and one
// translation makes a bounded number of look-ups and does a bounded amount of work, one unit
// for each character of a dictionary value it reads and one for each character it produces.
// Both allowances grow with the text: MaximumLookups and TranslationWorkBudget, and
// LookupsPerCharacter and WorkPerCharacter more for each character of the text, pooled over
// the whole text so that a word may use what a short word next to it left. A text of any
// length whose words have entries of up to 255 characters (512 units of work a word, a
// one-letter word and its blank taking two characters) is translated whole, in time linear in
// its length; a text full of one entry that names itself ends after no more work than that.
// A look-up beyond the nesting or the number of look-ups contributes nothing; when the work
// budget runs out the translation ends there, and neither the look-up that did not fit nor
// anything after it contributes. Whichever bound cut is told (TranslationCut).
inline constexpr int MaximumNestedLookups = 32;
inline constexpr long MaximumLookups = 200'000;
inline constexpr std::size_t TranslationWorkBudget = 64 * 1024 * 1024;
inline constexpr long LookupsPerCharacter = 8;
inline constexpr std::size_t WorkPerCharacter = 256;

// The bounds of one translation; the program always uses the ones above. The fuzz target
// makes them smaller, so that a translation that runs into them stays quick under the
// instrumentation of the fuzz build.
struct TranslationLimits {
    int nestedLookups = MaximumNestedLookups;
    long lookups = MaximumLookups;
    std::size_t work = TranslationWorkBudget;
    long lookupsPerCharacter = LookupsPerCharacter;
    std::size_t workPerCharacter = WorkPerCharacter;

    // The pool of look-ups and work for a text of `characters` characters, in `lookups` and
    // `work` (the growth then counted in).
    [[nodiscard]] TranslationLimits PooledOver(std::size_t characters) const;
};

// Where a word the dictionary lacks gets its Say Data, asked once a word of a translation
// (letter case aside): its proposal as mnemonic text, "" when it has none, or nothing when the
// source does not know it yet (a cache still being filled off the window thread), so that the
// word says nothing this time and is named in TranslationNotes::unproposed. Without a source
// (the setting "Say Missing Words by Their Proposals" off) a missing word says nothing.
using WordProposals = std::function<std::optional<std::string>(std::string_view word)>;

// How a word of the text was said, where it was not said by the user's own entry or by codes.
enum class WordSaid {
    ByProposal,       // a plain word the dictionary lacks, said by its proposal
    NotInDictionary,  // a plain word the dictionary lacks, with no proposal: left out
    EntrySaysNothing, // a plain word whose entry is blank or translates to nothing: left out
    NamesNoCode,      // a mnemonic's token that names no code: left out
    NumberAbove255,   // a mnemonic's number that no byte holds: left out
};

// One such word of the text: where it lies (from its first to just after its last word
// character, as SayDataWord) and what is told of it: the plain word, or the mnemonic's token
// that gives no code ("\BOGUS" in "\IY\BOGUS").
struct WordSpan {
    std::string word;
    std::size_t begin = 0;
    std::size_t end = 0;
    WordSaid said = WordSaid::ByProposal;
    bool operator==(const WordSpan&) const = default;
};
std::ostream& operator<<(std::ostream& out, const WordSpan& span);

// Whether the word was left out (said nothing), not said by a proposal.
[[nodiscard]] inline bool LeftOut(WordSaid said) {
    return said != WordSaid::ByProposal;
}

// What the program tells of the word, after "tellomat SUB: " or in a tooltip: "hello is not
// in the dictionary; said by its proposal", "\BOGUS names no code; left out".
[[nodiscard]] std::string WordSpanMessage(const WordSpan& span);

// The chip monitor's note of the words of a translation said by their proposals, each once:
// "said by its proposal: yes", "said by their proposals: yes, zebra"; empty for none.
[[nodiscard]] std::string ProposalNote(const std::vector<WordSpan>& spans);

// Beside the text or codes of a translation: the words of the text that were not said by an
// entry or codes, in order, and the words whose proposal the source did not know yet (each
// once, as first met; words of entries' values among them).
struct TranslationNotes {
    std::vector<WordSpan> spans;
    std::vector<std::string> unproposed;
};

// Which bound left part of a translation out, the first one met; None when it is whole.
enum class TranslationCut { None, Nesting, Lookups, Work };

// What the program tells when a bound cut a translation, after "tellomat SUB: ".
[[nodiscard]] std::string TranslationCutMessage(TranslationCut cut);

// The mnemonic text and whether a bound cut it.
struct MnemonicTranslation {
    std::string text;
    TranslationCut cut = TranslationCut::None;
    TranslationNotes notes;
};
[[nodiscard]] MnemonicTranslation TranslateToMnemonics(std::string_view text,
                                                       const DictionaryEntries& entries,
                                                       const TranslationLimits& limits = {},
                                                       const WordProposals& proposals = {});

[[nodiscard]] std::string TranslateText(std::string_view text, const DictionaryFile& dictionary,
                                        const TranslationLimits& limits = {});
[[nodiscard]] std::string TranslateText(std::string_view text, const DictionaryEntries& entries,
                                        const TranslationLimits& limits = {});

// The codes of the translation, as EncodeCodeText gives them for the mnemonic text, made
// without the mnemonic text itself; and the length that text would have. Huge expansions (a
// word whose entry names other words thousands of times) stay quick: the translation of an
// entry met again is taken from the first time.
struct EncodedTranslation {
    std::string codes;
    std::size_t mnemonicLength = 0;
    TranslationCut cut = TranslationCut::None;
    TranslationNotes notes;
};
[[nodiscard]] EncodedTranslation TranslateToCodes(std::string_view text,
                                                  const DictionaryEntries& entries,
                                                  const TranslationLimits& limits = {},
                                                  const WordProposals& proposals = {});

// Only how many codes the translation gives, and the length of its mnemonic text.
struct CountedTranslation {
    std::size_t codeCount = 0;
    std::size_t mnemonicLength = 0;
    TranslationCut cut = TranslationCut::None;
    TranslationNotes notes;
};
[[nodiscard]] CountedTranslation CountTranslatedCodes(std::string_view text,
                                                      const DictionaryEntries& entries,
                                                      const TranslationLimits& limits = {},
                                                      const WordProposals& proposals = {});
