#pragma once

#include "dictionary/DictionaryFile.h"

#include <cstddef>
#include <string>
#include <string_view>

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

// Which bound left part of a translation out, the first one met; None when it is whole.
enum class TranslationCut { None, Nesting, Lookups, Work };

// What the program tells when a bound cut a translation, after "tellomat SUB: ".
[[nodiscard]] std::string TranslationCutMessage(TranslationCut cut);

// The mnemonic text and whether a bound cut it.
struct MnemonicTranslation {
    std::string text;
    TranslationCut cut = TranslationCut::None;
};
[[nodiscard]] MnemonicTranslation TranslateToMnemonics(std::string_view text,
                                                       const DictionaryEntries& entries,
                                                       const TranslationLimits& limits = {});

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
};
[[nodiscard]] EncodedTranslation TranslateToCodes(std::string_view text,
                                                  const DictionaryEntries& entries,
                                                  const TranslationLimits& limits = {});

// Only how many codes the translation gives, and the length of its mnemonic text.
struct CountedTranslation {
    std::size_t codeCount = 0;
    std::size_t mnemonicLength = 0;
    TranslationCut cut = TranslationCut::None;
};
[[nodiscard]] CountedTranslation CountTranslatedCodes(std::string_view text,
                                                      const DictionaryEntries& entries,
                                                      const TranslationLimits& limits = {});
