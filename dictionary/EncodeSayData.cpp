#include "dictionary/EncodeSayData.h"

TranslatedSayData TranslateAndEncodeSayData(std::string_view sayData,
                                            const DictionaryEntries& entries) {
    EncodedTranslation translation = TranslateToCodes(sayData, entries);
    return {translation.mnemonicLength, std::move(translation.codes), translation.cut};
}

CountedTranslation CountSayDataCodes(std::string_view sayData, const DictionaryEntries& entries) {
    return CountTranslatedCodes(sayData, entries);
}

std::string EncodeSayData(std::string_view sayData, const DictionaryFile& dictionary) {
    return TranslateToCodes(sayData, *dictionary.Entries()).codes;
}
