// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/SpeechSounds.h"
#include "codes/CodeTable.h"
#include "codes/PhonemeSounds.h"
#include "dictionary/Pronunciation.h"
#include "phrase/SoundPalette.h"
#include "speech/SpeechEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the tables that link speech codes and espeak-ng phonemes in both directions:
// SpeechSoundRows leads from a sound to its phonemes, PhonemeSoundTable from a phoneme to its
// sounds. The code table, the palette's tooltips and the speech engine serve as references. For an
// example word, the engine's phoneme text is split by PhonemeWords and searched by HoldsInOrder
// for the phonemes of the row. That test needs the engine to be available; the others get by with
// the tables.
std::string Lower(std::string_view text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Splits at the separator, trims blanks from both ends of a piece and drops pieces that are then
// empty, so doubled separators or blanks add no words.
std::vector<std::string> Words(std::string_view text, char separator) {
    std::vector<std::string> words;
    // The braces matter: with parentheses this line would declare a function instead of a stream.
    std::stringstream stream{std::string(text)};
    std::string word;
    while (std::getline(stream, word, separator)) {
        // For a piece of blanks alone find_first_not_of returns npos, and erasing npos characters
        // empties it. The next line then computes npos + 1, which is 0, and erases nothing more.
        word.erase(0, word.find_first_not_of(' '));
        word.erase(word.find_last_not_of(' ') + 1);
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

// The tooltip words of the palette cell that plays the sound, in lower case.
std::vector<std::string> TooltipWords(std::string_view sound) {
    for (const PaletteEntry& entry : SoundPalette())
        if (entry.caption == sound)
            return Words(Lower(entry.tooltip), ',');
    // A sound without a palette cell has no words, so the caller's search for the example word
    // fails and names the sound.
    return {};
}

// Whether the phoneme names occur one after the other in one word of espeak-ng's phonemes.
bool HoldsInOrder(const std::vector<std::vector<std::string>>& words,
                  const std::vector<std::string>& wanted) {
    // std::search wants the names side by side, so phonemes with another one between them, or
    // spread over two words, do not count.
    for (const std::vector<std::string>& word : words)
        if (std::search(word.begin(), word.end(), wanted.begin(), wanted.end()) != word.end())
            return true;
    return false;
}

TEST(SoundPhonemes, EverySpeechCodeHasOneRowInCodeOrder) {
    const auto& table = SpeechSoundRows;
    // Has to stop the test on a mismatch, because the loop below indexes the table for the codes
    // 128 to 199, which are 72 rows.
    ASSERT_EQ(table.size(), 72u);
    for (int code = 128; code <= 199; ++code) {
        const SpeechSoundRow& row = table[static_cast<std::size_t>(code - 128)];
        EXPECT_EQ(FindCode("\\" + std::string(row.name)), code) << row.name;
        // Compares addresses: the lookup must return this very row of the table, not another one
        // with equal contents.
        EXPECT_EQ(FindSpeechSoundRow(row.name), &row) << row.name;
    }
    // R0 is code 200, directly behind the last speech code, and must have no row.
    EXPECT_EQ(FindSpeechSoundRow("R0"), nullptr);
}

TEST(SoundPhonemes, EachRowsWordIsOneOfItsTooltipsAndItsPhonemesOccurInIt) {
    // Stops before the loop if there is no engine, instead of failing once per row for want of
    // phonemes.
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    for (const SpeechSoundRow& row : SpeechSoundRows) {
        const std::vector<std::string> tooltip = TooltipWords(row.name);
        // TooltipWords returns lower case, so the example word is lowered as well before the
        // comparison.
        EXPECT_NE(std::find(tooltip.begin(), tooltip.end(), Lower(row.exampleWord)), tooltip.end())
            << row.name << ": \"" << row.exampleWord << "\" is not in its tooltip";
        const std::string phonemes = SpeechEngine::Shared().Phonemes(row.exampleWord);
        EXPECT_TRUE(HoldsInOrder(PhonemeWords(phonemes), Words(row.phonemes, ' ')))
            << row.name << ": \"" << row.phonemes << "\" is not in " << row.exampleWord << " = "
            << phonemes;
    }
}

TEST(SoundPhonemes, EveryRowsPhonemesHaveAPhonemeRow) {
    for (const SpeechSoundRow& row : SpeechSoundRows)
        for (const std::string& phoneme : Words(row.phonemes, ' '))
            EXPECT_NE(FindPhonemeSounds(phoneme), nullptr) << row.name << ": " << phoneme;
}

TEST(PhonemeSounds, EverySoundIsASpeechCodeOfTheCodeTable) {
    std::set<std::string_view> phonemes;
    for (const PhonemeSounds& row : PhonemeSoundTable()) {
        // insert reports false in second if the phoneme was already there, which would leave two
        // rows competing for one lookup.
        EXPECT_TRUE(phonemes.insert(row.phoneme).second) << "twice: " << row.phoneme;
        // A form that is left empty splits into no words and passes. One that names several sounds
        // has each of them checked.
        for (std::string_view forms : {row.sounds, row.back, row.finalFront, row.finalBack})
            for (const std::string& sound : Words(forms, ' ')) {
                const int code = FindCode("\\" + sound);
                EXPECT_TRUE(code >= 128 && code <= 199) << row.phoneme << ": " << sound;
            }
        // Holds both ways: a silent phoneme may not name a sound, and a phoneme of another kind
        // must have at least one.
        EXPECT_EQ(row.sounds.empty(), row.kind == PhonemeKind::Silent) << row.phoneme;
    }
}

// A consonant's front, back and final forms are sounds whose rows name that consonant: the two
// directions of the table agree.
TEST(PhonemeSounds, ConsonantFormsAreRowsOfTheirConsonant) {
    for (std::string_view consonant : {"b", "d", "g", "k", "p", "l", "n", "N", "h", "s"}) {
        const PhonemeSounds* row = FindPhonemeSounds(consonant);
        ASSERT_NE(row, nullptr) << consonant;
        for (std::string_view form : {row->sounds, row->back, row->finalFront, row->finalBack}) {
            if (form.empty())
                continue;
            // The whole form is looked up without splitting, so for these consonants it must be
            // exactly one sound. N, for instance, must not name a sound whose row lists n.
            const SpeechSoundRow* sound = FindSpeechSoundRow(form);
            ASSERT_NE(sound, nullptr) << form;
            EXPECT_EQ(sound->phonemes, consonant) << form;
        }
    }
}

// A diphthong takes the side on which it starts: aI is expected to be front and OI back, although
// both end in I.
TEST(PhonemeSounds, VowelSidesFollowTheirFirstSound) {
    struct Side {
        const char* phoneme;
        PhonemeKind kind;
    };
    for (const Side& side : std::vector<Side>{{"i:", PhonemeKind::FrontVowel},
                                              {"aa", PhonemeKind::FrontVowel},
                                              {"3:", PhonemeKind::FrontVowel},
                                              {"eI", PhonemeKind::FrontVowel},
                                              {"aI", PhonemeKind::FrontVowel},
                                              {"aU", PhonemeKind::FrontVowel},
                                              {"@", PhonemeKind::BackVowel},
                                              {"0", PhonemeKind::BackVowel},
                                              {"oU", PhonemeKind::BackVowel},
                                              {"OI", PhonemeKind::BackVowel},
                                              {"u:", PhonemeKind::BackVowel}}) {
        const PhonemeSounds* row = FindPhonemeSounds(side.phoneme);
        ASSERT_NE(row, nullptr) << side.phoneme;
        EXPECT_EQ(row->kind, side.kind) << side.phoneme;
    }
}

} // namespace
