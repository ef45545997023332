// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/EncodeSayData.h"

// Runs the translator once over a Say Data under its default limits, and gives the codes with
// their notes, only their count, or the codes alone.
TranslatedSayData TranslateAndEncodeSayData(std::string_view sayData,
                                            const DictionaryEntries& entries,
                                            const WordProposals& proposals) {
    EncodedTranslation translation = TranslateToCodes(sayData, entries, {}, proposals);
    return {translation.mnemonicLength, std::move(translation.codes), translation.cut,
            std::move(translation.notes)};
}

CountedTranslation CountSayDataCodes(std::string_view sayData, const DictionaryEntries& entries,
                                     const WordProposals& proposals) {
    // The limits match those of TranslateAndEncodeSayData, so the count equals the size of its
    // codes even when the translation is cut.
    return CountTranslatedCodes(sayData, entries, {}, proposals);
}

std::string EncodeSayData(std::string_view sayData, const DictionaryFile& dictionary) {
    // A cut translation goes unreported here.
    return TranslateToCodes(sayData, *dictionary.Entries()).codes;
}
