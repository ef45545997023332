// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Proposals of Say Data for English words: espeak-ng's phonemes for the word (voice "en-us"),
// spelt in the chip's sounds through the phoneme table (codes/PhonemeSounds.h) and the rules
// of PhonemesToSayData. The result is mnemonic text, "\IYEH \SE" for "yes".

// The proposal for a word (its letters and digits; espeak-ng says numbers as words). Empty when
// the word holds neither or the speech engine is not available.
[[nodiscard]] std::string ProposeSayData(std::string_view word);

// espeak-ng's phoneme text ("j_'E_s", words separated by blanks) as words of phoneme names with
// their stress marks taken off.
[[nodiscard]] std::vector<std::vector<std::string>> PhonemeWords(std::string_view phonemes);

// The chip's sounds for espeak-ng's phoneme text, as mnemonic text. Phonemes the table lacks
// contribute nothing.
[[nodiscard]] std::string PhonemesToSayData(std::string_view phonemes);
