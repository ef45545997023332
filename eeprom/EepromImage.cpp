#include "eeprom/EepromImage.h"

#include "dictionary/EncodeSayData.h"

#include <utility>

std::string EepromPhraseImage(const PhraseCodes& phrases) {
    std::string table;
    std::string data;
    for (const std::optional<std::string>& codes : phrases) {
        if (!codes) {
            table += static_cast<char>(EmptyPhraseEntry);
            continue;
        }
        // Only an image too large to be written has offsets beyond a byte; they wrap.
        table += static_cast<char>((PhraseCount + data.size()) % 256);
        data += *codes;
        data += static_cast<char>(PhraseTerminator);
    }
    return table + data;
}

std::string GetEEPROMPhraseString(const EepromPhrases& sayData, const DictionaryFile& dictionary) {
    PhraseCodes codes;
    for (std::size_t i = 0; i < sayData.size(); ++i) {
        TranslatedSayData phrase = TranslateAndEncodeSayData(sayData[i], dictionary);
        if (!phrase.mnemonicText.empty())
            codes[i] = std::move(phrase.codes);
    }
    return EepromPhraseImage(codes);
}

int UsedCount(const std::string& image) {
    return static_cast<int>(image.size()) + ReservedBytes;
}

std::string UsedText(int used) {
    return std::to_string(used) + " used of " + std::to_string(ChipMemorySize);
}

IndicatorLevel UsedColourOf(int used) {
    if (used > ChipMemorySize)
        return IndicatorLevel::Red;
    if (used > 240)
        return IndicatorLevel::Yellow;
    return IndicatorLevel::Normal;
}
