// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/PhonemeSounds.h"

#include "chipfacts/SpeechSounds.h"

#include <initializer_list>

namespace {

using enum PhonemeKind;

constexpr PhonemeSounds Table[] = {
    // Front vowels
    {"i:", FrontVowel, "IY"},
    {"i", FrontVowel, "IY"}, // the unstressed end of "copy", "happy"
    {"I", FrontVowel, "IH"},
    {"I#", FrontVowel, "IH"}, // unstressed, "divide", "repair"
    {"I2", FrontVowel, "IH"},
    {"e", FrontVowel, "EH"},
    {"E", FrontVowel, "EH"},
    {"a", FrontVowel, "AY"},
    {"aa", FrontVowel, "AY"}, // "fast", "task"
    {"a#", FrontVowel, "AX"}, // unstressed, "alarm", "lapel"
    {"3:", FrontVowel, "AXRR"},
    {"3", FrontVowel, "RR"}, // the unstressed R of "over", "computer"
    {"eI", FrontVowel, "EYIY"},
    {"e@", FrontVowel, "EYRR"},
    {"i@", FrontVowel, "IYEH"}, // "million"
    {"i@3", FrontVowel, "IYRR"},
    {"aI", FrontVowel, "OHIY"},
    {"aI3", FrontVowel, "OHIY RR"}, // "fire"
    {"aI@", FrontVowel, "OHIY AX"},
    {"aU", FrontVowel, "AXUW"},
    // Back vowels
    {"0", BackVowel, "OH"},
    {"O2", BackVowel, "OH"}, // "on", "song", "off"
    {"O~", BackVowel, "OH"},
    {"O:", BackVowel, "AW"},
    {"O", BackVowel, "AW"},
    {"A:", BackVowel, "AW"},
    {"A~", BackVowel, "AW"},
    {"A@", BackVowel, "AWRR"},
    {"O@", BackVowel, "OWRR"},
    {"o@", BackVowel, "OWRR"},
    {"U@", BackVowel, "OWRR"}, // "your"
    {"V", BackVowel, "AX"},
    {"@", BackVowel, "AX"},
    {"@2", BackVowel, "AX"},
    {"@-", BackVowel, "AX"},
    {"@L", BackVowel, "EHLE"}, // "saddle", "angle"
    {"U", BackVowel, "UH"},
    {"u:", BackVowel, "UW"},
    {"oU", BackVowel, "OW"},
    {"OI", BackVowel, "OWIY"},
    // Consonants with front and back forms, and the stops' final forms
    {"b", Consonant, "BE", "BO", "EB", "OB"},
    {"d", Consonant, "DE", "DO", "ED", "OD"},
    {"g", Consonant, "GE", "GO", "EG", "OG"},
    {"k", Consonant, "KE", "KO", "EK", "OK"},
    {"p", Consonant, "PE", "PO"},
    {"l", Consonant, "LE", "LO"},
    {"l#", Consonant, "LE", "LO"},
    {"n", Consonant, "NE", "NO"},
    {"n-", Consonant, "NE", "NO"}, // syllabic, "backbitten"
    {"N", Consonant, "NGE", "NGO"},
    {"h", Consonant, "HE", "HO"},
    {"s", Consonant, "SE", "SO"},
    // t is TU before a vowel and TT elsewhere; the rules know it by these two forms
    {"t", Consonant, "TU", "TU", "TT", "TT"},
    {"t2", Consonant, "TU", "TU", "TT", "TT"},
    {"t#", Consonant, "TT"}, // the tapped t of "little", "water"
    // Consonants of one form
    {"m", Consonant, "MM"},
    {"w", Consonant, "WW"},
    {"r", Consonant, "RR"},
    {"r-", Consonant, "RR"},
    {"f", Consonant, "FF"},
    {"v", Consonant, "VV"},
    {"z", Consonant, "ZZ"},
    {"Z", Consonant, "ZH"},
    {"D", Consonant, "DH"},
    {"T", Consonant, "TH"},
    {"S", Consonant, "SH"},
    {"tS", Consonant, "CH"},
    {"dZ", Consonant, "JH"},
    // The y sound: with E or u: after it the rules make the diphthongs IYEH ("yes") and IYUW
    // ("cute"), before another back vowel the glide IYEH ("yarn"); else it is IY.
    {"j", Consonant, "IY"},
    // Marks with no sound of their own
    {"?", Silent, ""},
    {";", Silent, ""},
};

// Every mnemonic a row spells a phoneme with is one of the chip's speech sounds.
constexpr bool NamesSpeechSounds(std::string_view names) {
    while (!names.empty()) {
        const std::size_t blank = names.find(' ');
        if (!IsSpeechSoundName(names.substr(0, blank)))
            return false;
        names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
    }
    return true;
}

constexpr bool EverySoundIsASpeechSound() {
    for (const PhonemeSounds& row : Table)
        for (std::string_view forms : {row.sounds, row.back, row.finalFront, row.finalBack})
            if (!NamesSpeechSounds(forms))
                return false;
    return true;
}
static_assert(EverySoundIsASpeechSound());

} // namespace

std::span<const PhonemeSounds> PhonemeSoundTable() {
    return Table;
}

const PhonemeSounds* FindPhonemeSounds(std::string_view phoneme) {
    for (const PhonemeSounds& row : PhonemeSoundTable())
        if (row.phoneme == phoneme)
            return &row;
    return nullptr;
}
