// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

// Each phoneme espeak-ng's voice "en-us" gives for English words (ASCII names, stress marks
// taken off) with the chip's sounds that spell it. A vowel is front or back, a diphthong by its
// first sound; a consonant of the chip with front and back forms, and a stop with final forms,
// names them all, and the pronunciation rules choose among them by the sounds around it.
enum class PhonemeKind {
    FrontVowel,
    BackVowel,
    Consonant,
    Silent, // a mark of espeak-ng's with no sound of its own (a glottal stop, palatalisation)
};

struct PhonemeSounds {
    std::string_view phoneme; // espeak-ng's name, "i:", "aU", "tS"
    PhonemeKind kind;
    // The chip's mnemonics without backslash, separated by blanks: a vowel's usual spelling, or a
    // consonant's front form (its only form when it has one).
    std::string_view sounds;
    std::string_view back = {};       // a consonant's back form, when it has one
    std::string_view finalFront = {}; // a stop's form at the end of a syllable after a front vowel
    std::string_view finalBack = {};  // and after a back vowel
};

[[nodiscard]] std::span<const PhonemeSounds> PhonemeSoundTable();

// The row of a phoneme (stress marks taken off), or null for a phoneme the table lacks.
[[nodiscard]] const PhonemeSounds* FindPhonemeSounds(std::string_view phoneme);

[[nodiscard]] inline bool IsVowel(const PhonemeSounds& row) {
    return row.kind == PhonemeKind::FrontVowel || row.kind == PhonemeKind::BackVowel;
}
