// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/EepromImage.h"

#include "dictionary/EncodeSayData.h"

#include <algorithm>
#include <memory>
#include <utility>

// Turns the sixteen phrases into the bytes the chip plays from, and measures them for the used
// count and its colour. Text is translated through one state of the dictionary, and the codes are
// then laid out behind the start table: codes of 3 bytes, an empty phrase and another phrase give
// the entries 16, 255 and 20. EepromImageSize repeats the layout's arithmetic without building the
// bytes, so a change to the layout must be made in both places.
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

std::string GetEEPROMPhraseString(const EepromPhrases& sayData, const DictionaryFile& dictionary,
                                  std::optional<PhraseCut>* cut) {
    // One state of the dictionary for all sixteen phrases.
    return EepromPhraseString(sayData, *dictionary.Entries(), {}, cut);
}

std::string EepromPhraseString(const EepromPhrases& sayData, const DictionaryEntries& entries,
                               const WordProposals& proposals, std::optional<PhraseCut>* cut,
                               std::vector<PhraseSpan>* spans) {
    // Every phrase starts as empty; only those whose translation yields mnemonics are given codes
    // below.
    PhraseCodes codes;
    for (std::size_t i = 0; i < sayData.size(); ++i) {
        TranslatedSayData phrase = TranslateAndEncodeSayData(sayData[i], entries, proposals);
        // Only the first cut is kept, and the test looks at the caller's own value, so a cut
        // already stored there on entry blocks a new one.
        if (cut && !*cut && phrase.cut != TranslationCut::None)
            *cut = PhraseCut{static_cast<int>(i), phrase.cut};
        // Spans are appended, not replaced, and are taken even from a phrase that ends up empty.
        if (spans)
            for (WordSpan& span : phrase.notes.spans)
                spans->push_back({static_cast<int>(i), std::move(span)});
        // The mnemonics decide, not the codes, so a phrase with mnemonics but no codes still gets
        // its entry and terminator. EepromImageSize uses the same test.
        if (phrase.mnemonicLength > 0)
            codes[i] = std::move(phrase.codes);
    }
    return EepromPhraseImage(codes);
}

std::string PhraseCutMessage(const PhraseCut& cut) {
    return "phrase " + std::to_string(cut.phrase) + ": " + TranslationCutMessage(cut.cut);
}

std::size_t EepromImageSize(const EepromPhrases& sayData, const DictionaryFile& dictionary) {
    return EepromImageSize(sayData, *dictionary.Entries(), {});
}

// Starts with the 16 bytes of the table and adds each non-empty phrase's codes and terminator:
// phrases of 5 and 7 codes give 16 + 6 + 8 = 30.
std::size_t EepromImageSize(const EepromPhrases& sayData, const DictionaryEntries& entries,
                            const WordProposals& proposals, std::vector<std::string>* unproposed) {
    std::size_t size = PhraseCount;
    for (const std::string& phrase : sayData) {
        const CountedTranslation counted = CountSayDataCodes(phrase, entries, proposals);
        // Done before the test for an empty phrase, so that its unknown words are reported too; a
        // word may be added more than once.
        if (unproposed)
            unproposed->insert(unproposed->end(), counted.notes.unproposed.begin(),
                               counted.notes.unproposed.end());
        if (counted.mnemonicLength > 0)
            size += counted.codeCount + 1;
    }
    return size;
}

int UsedCount(const std::string& image) {
    return UsedCount(image.size());
}

int UsedCount(std::size_t imageSize) {
    // An image too large for a count of this size is far beyond the chip's memory anyway.
    constexpr std::size_t Largest = 1'000'000'000;
    // The limit is applied before the cast, so neither the cast nor the addition can overflow an
    // int. Sixteen empty phrases give 16 + 21 = 37.
    return static_cast<int>(std::min(imageSize, Largest)) + ReservedBytes;
}

std::string UsedText(int used) {
    return std::to_string(used) + " used of " + std::to_string(ChipMemorySize);
}

// The higher limit is tested first, since a count above 256 is also above 240. 240 is still
// normal, 241 to 256 are yellow.
IndicatorLevel UsedColourOf(int used) {
    if (used > ChipMemorySize)
        return IndicatorLevel::Red;
    if (used > 240)
        return IndicatorLevel::Yellow;
    return IndicatorLevel::Normal;
}
