// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/DictionaryFile.h"
#include "dictionary/TranslateText.h"

#include <string>
#include <string_view>

// The codes the chip plays for a Say Data: its words translated through the dictionary
// (TranslateText), then the mnemonic text encoded through the code table (EncodeCodeText).
// The one road from Say Data to codes, for the phrase editor and the EEPROM phrases alike.
[[nodiscard]] std::string EncodeSayData(std::string_view sayData, const DictionaryFile& dictionary);

// Both steps' results, for a caller that also needs to know what the translation gave (the
// EEPROM image, where a phrase is empty when its translation is), with one translation.
// Words the dictionary lacks are said by the proposals given, when given.
struct TranslatedSayData {
    std::size_t mnemonicLength = 0; // of the translation
    std::string codes;
    TranslationCut cut = TranslationCut::None;
    TranslationNotes notes;
};
[[nodiscard]] TranslatedSayData TranslateAndEncodeSayData(std::string_view sayData,
                                                          const DictionaryEntries& entries,
                                                          const WordProposals& proposals = {});

// How many codes EncodeSayData gives, and the length of the translation, without making them.
[[nodiscard]] CountedTranslation CountSayDataCodes(std::string_view sayData,
                                                   const DictionaryEntries& entries,
                                                   const WordProposals& proposals = {});
