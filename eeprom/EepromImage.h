// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipMemoryMap.h"
#include "dictionary/TranslateText.h"

#include "windowkit/IndicatorLevel.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DictionaryFile;

// The PhraseCount phrases the chip keeps in its EEPROM, each a Say Data text.
using EepromPhrases = std::array<std::string, PhraseCount>;

// The EEPROM phrase image: a start table of sixteen bytes, byte i the offset (from byte 0)
// where the codes of phrase i begin or 255 for an empty phrase, then every non-empty phrase
// in number order as its codes and one terminator 255.
//
// Takes each phrase's codes, or nothing for an empty phrase; a phrase of no codes still gets
// an entry, pointing at a lone terminator.
using PhraseCodes = std::array<std::optional<std::string>, PhraseCount>;
[[nodiscard]] std::string EepromPhraseImage(const PhraseCodes& phrases);

// The image of the sixteen Say Data texts. A phrase is empty when its translation through
// the dictionary is (blanks only, or only words the dictionary does not hold); its codes are
// those the phrase editor plays for it. The first phrase whose translation a bound cut, and
// how, goes to `cut` when given (left as it is when none was).
struct PhraseCut {
    int phrase = 0;
    TranslationCut cut = TranslationCut::None;
};
[[nodiscard]] std::string GetEEPROMPhraseString(const EepromPhrases& sayData,
                                                const DictionaryFile& dictionary,
                                                std::optional<PhraseCut>* cut = nullptr);

// The same for one state of the dictionary, the words it lacks said by `proposals` where given,
// and what each phrase's translation said by proposal or left out added to `spans` when given.
struct PhraseSpan {
    int phrase = 0;
    WordSpan span;
};
[[nodiscard]] std::string EepromPhraseString(const EepromPhrases& sayData,
                                             const DictionaryEntries& entries,
                                             const WordProposals& proposals,
                                             std::optional<PhraseCut>* cut = nullptr,
                                             std::vector<PhraseSpan>* spans = nullptr);

// What the program tells of that cut: "phrase N: " and the translation's cut.
[[nodiscard]] std::string PhraseCutMessage(const PhraseCut& cut);

// The size of that image, found without making it (the EEPROM editor's used count).
[[nodiscard]] std::size_t EepromImageSize(const EepromPhrases& sayData,
                                          const DictionaryFile& dictionary);
// The same for one state of the dictionary and the proposals given; the words whose proposal
// the source did not know yet added to `unproposed` when given.
[[nodiscard]] std::size_t EepromImageSize(const EepromPhrases& sayData,
                                          const DictionaryEntries& entries,
                                          const WordProposals& proposals,
                                          std::vector<std::string>* unproposed = nullptr);

// The image takes the chip's memory from offset 0, up to the reserved bytes (ChipMemoryMap.h).
inline constexpr std::size_t MaximumImageSize = PhraseImageCapacity;
// What the EEPROM editor says when the image is over MaximumImageSize, and the command line
// too.
inline constexpr std::string_view ImageTooLargeMessage =
    "EEPROM Phrases too large.\nReduce and try again.";

// How much of the chip's 256 bytes the image and the 21 reserved bytes take.
[[nodiscard]] int UsedCount(const std::string& image);
[[nodiscard]] int UsedCount(std::size_t imageSize);

// "37 used of 256".
[[nodiscard]] std::string UsedText(int used);

// The used count's background: the button face normally, yellow above 240, red above 256
// (an image that cannot be written).
[[nodiscard]] IndicatorLevel UsedColourOf(int used);
