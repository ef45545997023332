#include "dictionary/EncodeSayData.h"

#include "codes/CodeText.h"
#include "dictionary/TranslateText.h"

TranslatedSayData TranslateAndEncodeSayData(std::string_view sayData,
                                            const DictionaryFile& dictionary) {
    TranslatedSayData result;
    result.mnemonicText = TranslateText(sayData, dictionary);
    result.codes = EncodeCodeText(result.mnemonicText);
    return result;
}

std::string EncodeSayData(std::string_view sayData, const DictionaryFile& dictionary) {
    return TranslateAndEncodeSayData(sayData, dictionary).codes;
}
