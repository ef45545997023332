#include "dictionary/EncodeSayData.h"

#include "codes/CodeText.h"
#include "dictionary/TranslateText.h"

std::string EncodeSayData(std::string_view sayData, const DictionaryFile& dictionary) {
    return EncodeCodeText(TranslateText(sayData, dictionary));
}
