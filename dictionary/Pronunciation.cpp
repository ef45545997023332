// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/Pronunciation.h"

#include "codes/PhonemeSounds.h"
#include "speech/SpeechEngine.h"

#include <algorithm>

namespace {

bool IsStressMark(char c) {
    return c == '\'' || c == ',' || c == '%' || c == '=';
}

bool IsFront(const PhonemeSounds* row) {
    return row != nullptr && row->kind == PhonemeKind::FrontVowel;
}
bool IsVowelRow(const PhonemeSounds* row) {
    return row != nullptr && IsVowel(*row);
}
bool Is(const PhonemeSounds* row, std::string_view phoneme) {
    return row != nullptr && row->phoneme == phoneme;
}
bool IsOneOf(const PhonemeSounds* row, std::initializer_list<std::string_view> phonemes) {
    return row != nullptr &&
           std::find(phonemes.begin(), phonemes.end(), row->phoneme) != phonemes.end();
}

// The consonants whose sound the vowel before them colours when no vowel follows: "on" ends in
// NO and "hung" in NGO, where "yes" and "plus" end in SE.
bool IsResonant(const PhonemeSounds* row) {
    return IsOneOf(row, {"l", "l#", "n", "n-", "N"});
}

bool IsVoicedConsonant(const PhonemeSounds* row) {
    return IsOneOf(row, {"b", "d", "g", "v", "z", "Z", "D", "dZ", "m", "n", "n-", "N", "l", "l#",
                         "r", "r-", "w"});
}

bool IsT(const PhonemeSounds* row) {
    return row != nullptr && row->sounds == "TU";
}
bool IsStop(const PhonemeSounds* row) {
    return row != nullptr && !row->finalFront.empty() && !IsT(row);
}

// One word's phonemes spelt in the chip's sounds.
class WordSpeller {
  public:
    explicit WordSpeller(const std::vector<std::string>& phonemes) {
        for (const std::string& phoneme : phonemes) {
            const PhonemeSounds* row = FindPhonemeSounds(phoneme);
            if (row != nullptr && row->kind != PhonemeKind::Silent)
                rows_.push_back(row);
        }
    }

    std::vector<std::string_view> Spell() {
        for (at_ = 0; at_ < rows_.size(); ++at_) {
            const PhonemeSounds* row = rows_[at_];
            if (IsVowelRow(row))
                Add(VowelSounds(row));
            else if (Is(row, "j"))
                Add(GlideSounds());
            else if (!row->back.empty())
                Add(FormOf(row));
            else
                Add(row->sounds);
        }
        return sounds_;
    }

  private:
    const PhonemeSounds* At(std::size_t index) const {
        return index < rows_.size() ? rows_[index] : nullptr;
    }
    const PhonemeSounds* Next() const { return At(at_ + 1); }
    const PhonemeSounds* Previous() const { return at_ > 0 ? rows_[at_ - 1] : nullptr; }

    // The nearest vowel before the current phoneme, across consonants, or null.
    const PhonemeSounds* VowelBefore() const {
        for (std::size_t i = at_; i-- > 0;)
            if (IsVowelRow(rows_[i]))
                return rows_[i];
        return nullptr;
    }

    void Add(std::string_view sounds) {
        while (!sounds.empty()) {
            const std::size_t blank = sounds.find(' ');
            sounds_.push_back(sounds.substr(0, blank));
            sounds =
                blank == std::string_view::npos ? std::string_view{} : sounds.substr(blank + 1);
        }
    }

    // Where several of the chip's sounds share a phoneme, the palette's example words tell which
    // one a place in the word takes.
    std::string_view VowelSounds(const PhonemeSounds* vowel) {
        const PhonemeSounds* next = Next();
        if (Is(vowel, "aI")) {
            // Short before a voiceless consonant (mice, fight, white), long at the end of a word,
            // before a vowel or a voiced consonant (sky, I, five).
            return next == nullptr || IsVowelRow(next) || IsVoicedConsonant(next) ? "OHIH" : "OHIY";
        }
        if (Is(vowel, "aU"))
            return at_ == 0 ? "AYWW" : "AXUW"; // our, ouch, owl; brown, clown, thousand
        if (Is(vowel, "u:")) {
            if (IsOneOf(Previous(), {"t", "t2", "n", "n-", "z"}))
                return "IHWW"; // two, new, zoo
            if (IsOneOf(Previous(), {"l", "l#"}))
                return "UX"; // blue
            return "UW";
        }
        if (Is(vowel, "oU"))
            return next == nullptr ? "OWWW" : "OW"; // go, hello, snow; comb, over, hold
        if (Is(vowel, "E") && IsOneOf(next, {"l", "l#"}) && !IsVowelRow(At(at_ + 2))) {
            ++at_; // the l is part of the diphthong, as in "spell"
            return "EHLE";
        }
        return vowel->sounds;
    }

    // A "y" sound: with the vowel after it one of the chip's diphthongs (yes, cute); before
    // another back vowel the chip's y glide IYEH (yarn), else IY.
    std::string_view GlideSounds() {
        const PhonemeSounds* next = Next();
        if (Is(next, "E")) {
            ++at_;
            return "IYEH";
        }
        if (Is(next, "u:")) {
            ++at_;
            return "IYUW";
        }
        return IsVowelRow(next) && !IsFront(next) ? "IYEH" : "IY";
    }

    std::string_view FormOf(const PhonemeSounds* consonant) {
        const PhonemeSounds* next = Next();
        if (IsT(consonant)) {
            if (Is(next, "s")) {
                ++at_;
                return "TS";
            }
            return IsVowelRow(next) ? consonant->sounds : consonant->finalFront;
        }
        // A stop with no vowel after it, other than one that leads into r, l, w or y, ends its
        // syllable and takes its final form from the last vowel before it ("task" ends in EK).
        if (IsStop(consonant) && !IsVowelRow(next) &&
            !IsOneOf(next, {"r", "r-", "l", "l#", "w", "j"})) {
            const PhonemeSounds* before = VowelBefore();
            return before == nullptr || IsFront(before) ? consonant->finalFront
                                                        : consonant->finalBack;
        }
        return FrontSide(consonant, next) ? consonant->sounds : consonant->back;
    }

    // Whether a consonant takes its front form, by the sounds around it.
    bool FrontSide(const PhonemeSounds* consonant, const PhonemeSounds* next) const {
        if (IsVowelRow(next)) {
            // Between two vowels the one before it wins: alarm (LE), copy (PO), hello (LO).
            const PhonemeSounds* previous = Previous();
            return IsFront(IsVowelRow(previous) ? previous : next);
        }
        if (IsOneOf(next, {"w", "r", "r-"}))
            return false; // brown, quick, sweat
        if (IsOneOf(next, {"l", "l#"})) {
            const PhonemeSounds* afterL = At(at_ + 2);
            return !IsVowelRow(afterL) || IsFront(afterL); // clown, glue
        }
        if (Is(next, "j"))
            return true; // computer
        if (IsResonant(consonant)) {
            const PhonemeSounds* before = VowelBefore();
            return before == nullptr || IsFront(before);
        }
        return true; // yes, plus, vest
    }

    std::vector<const PhonemeSounds*> rows_;
    std::vector<std::string_view> sounds_;
    std::size_t at_ = 0;
};

} // namespace

std::vector<std::vector<std::string>> PhonemeWords(std::string_view phonemes) {
    std::vector<std::vector<std::string>> words(1);
    std::string name;
    auto endName = [&] {
        std::size_t start = 0;
        while (start < name.size() && IsStressMark(name[start]))
            ++start;
        if (start < name.size())
            words.back().push_back(name.substr(start));
        name.clear();
    };
    for (char c : phonemes) {
        if (c == '_') {
            endName();
        } else if (c == ' ' || c == '\n') {
            endName();
            if (!words.back().empty())
                words.emplace_back();
        } else {
            name += c;
        }
    }
    endName();
    if (words.back().empty())
        words.pop_back();
    return words;
}

std::string PhonemesToSayData(std::string_view phonemes) {
    std::string sayData;
    for (const std::vector<std::string>& word : PhonemeWords(phonemes)) {
        for (std::string_view sound : WordSpeller(word).Spell()) {
            if (!sayData.empty())
                sayData += ' ';
            sayData += '\\';
            sayData += sound;
        }
    }
    return sayData;
}

std::string ProposeSayData(std::string_view word) {
    // Only the word's letters and digits are read; "#" and the like would be said by name.
    std::string letters;
    for (char c : word)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            letters += c;
    if (letters.empty())
        return {};
    return PhonemesToSayData(SpeechEngine::Shared().Phonemes(letters));
}
