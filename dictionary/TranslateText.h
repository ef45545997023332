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
// translation makes at most MaximumLookups look-ups and does at most TranslationWorkBudget
// units of work, one for each character of a dictionary value it reads and one for each
// character it produces. A look-up beyond the nesting or the number of look-ups contributes
// nothing; when the work budget runs out the translation ends there, and neither the look-up
// that did not fit nor anything after it contributes. The bounds lie far beyond real use: the
// longest Say Data has 16,384 words, and with entries of 255 characters that makes about
// 8.4 million units of work.
inline constexpr int MaximumNestedLookups = 32;
inline constexpr long MaximumLookups = 200'000;
inline constexpr std::size_t TranslationWorkBudget = 64 * 1024 * 1024;

// The bounds of one translation; the program always uses the ones above. The fuzz target
// makes them smaller, so that a translation that runs into them stays quick under the
// instrumentation of the fuzz build.
struct TranslationLimits {
    int nestedLookups = MaximumNestedLookups;
    long lookups = MaximumLookups;
    std::size_t work = TranslationWorkBudget;
};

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
};
[[nodiscard]] EncodedTranslation TranslateToCodes(std::string_view text,
                                                  const DictionaryEntries& entries,
                                                  const TranslationLimits& limits = {});

// Only how many codes the translation gives, and the length of its mnemonic text.
struct CountedTranslation {
    std::size_t codeCount = 0;
    std::size_t mnemonicLength = 0;
};
[[nodiscard]] CountedTranslation CountTranslatedCodes(std::string_view text,
                                                      const DictionaryEntries& entries,
                                                      const TranslationLimits& limits = {});
