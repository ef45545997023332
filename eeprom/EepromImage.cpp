#include "eeprom/EepromImage.h"

#include "codes/CodeText.h"
#include "dictionary/TranslateText.h"

std::string EepromPhraseImage(const EepromPhrases& mnemonicTexts) {
    std::string table;
    std::string data;
    for (const std::string& text : mnemonicTexts) {
        if (text.empty()) {
            table += static_cast<char>(EmptyPhraseEntry);
            continue;
        }
        // Only an image too large to be written has offsets beyond a byte; they wrap.
        table += static_cast<char>((PhraseCount + data.size()) % 256);
        data += EncodeCodeText(text);
        data += static_cast<char>(PhraseTerminator);
    }
    return table + data;
}

std::string GetEEPROMPhraseString(const EepromPhrases& sayData, const DictionaryFile& dictionary) {
    EepromPhrases translated;
    for (std::size_t i = 0; i < sayData.size(); ++i)
        translated[i] = TranslateText(sayData[i], dictionary);
    return EepromPhraseImage(translated);
}

int UsedCount(const std::string& image) {
    return static_cast<int>(image.size()) + ReservedBytes;
}

std::string UsedText(int used) {
    return std::to_string(used) + " used of 256";
}

UsedColour UsedColourOf(int used) {
    if (used > EepromSize)
        return UsedColour::Red;
    if (used > 240)
        return UsedColour::Yellow;
    return UsedColour::ButtonFace;
}
