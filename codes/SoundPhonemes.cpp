// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/SoundPhonemes.h"

#include <array>

namespace {

// Ties each chip sound to the phonemes heard in an example word, and hands the rows out whole or
// one at a time by mnemonic. Both ways lead into this one constant table, so nothing is copied or
// built at run time. Several sounds may share a phoneme ("UX", "UW" and "IHWW" all have "u:"), so
// a phoneme alone does not lead back to one sound. The array size is fixed at 72: an extra row
// fails to compile, but a missing one still compiles and leaves an empty row at the end.
constexpr std::array<SoundPhonemes, 72> Table{{
    // Vowels
    {"IY", "i:", "See"},
    {"IH", "I", "Sit"},
    {"EY", "eI", "Gate"}, // its first word, "Hair", gives the R sound e@
    {"EH", "E", "Met"},
    {"AY", "a", "Hat"},
    {"AX", "V", "Luck"},
    {"UX", "u:", "Blue"},
    {"AW", "O:", "Fall"},
    {"OH", "0", "Hot"},
    {"OW", "oU", "Comb"},
    {"UH", "U", "Book"},
    {"UW", "u:", "Food"},
    // Resonants and nasals
    {"MM", "m", "Milk"},
    {"NE", "n", "Nip"},
    {"NO", "n", "No"},
    {"NGE", "N", "Think"},
    {"NGO", "N", "Hung"},
    {"LE", "l", "Lake"},
    {"LO", "l", "Clock"},
    {"WW", "w", "Wool"},
    // R sounds: en-us gives them as single phonemes
    {"RR", "r", "Ray"},
    {"IYRR", "i@3", "Clear"},
    {"EYRR", "e@", "Hair"},
    {"AXRR", "3:", "Fir"},
    {"AWRR", "A@", "Part"},
    {"OWRR", "O@", "Corn"},
    // Diphthongs
    {"EYIY", "eI", "Gate"},
    {"OHIY", "aI", "Mice"},
    {"OWIY", "OI", "Boy"},
    {"OHIH", "aI", "Sky"},
    {"IYEH", "j E", "Yes"},
    {"EHLE", "@L", "Saddle"},
    {"IYUW", "j u:", "Cute"},
    {"AXUW", "aU", "Brown"},
    {"IHWW", "u:", "Two"},
    {"AYWW", "aU", "Ouch"},
    {"OWWW", "oU", "Go"},
    // Voiced fricatives
    {"JH", "dZ", "Jump"},
    {"VV", "v", "Vest"},
    {"ZZ", "z", "Zoo"},
    {"ZH", "Z", "Azure"},
    {"DH", "D", "There"},
    // Voiced stops
    {"BE", "b", "Bear"},
    {"BO", "b", "Bone"},
    {"EB", "b", "Cab"},
    {"OB", "b", "Bob"},
    {"DE", "d", "Deep"},
    {"DO", "d", "Do"},
    {"ED", "d", "Bird"},
    {"OD", "d", "Bud"},
    {"GE", "g", "Get"},
    {"GO", "g", "Got"},
    {"EG", "g", "Peg"},
    {"OG", "g", "Dog"},
    // Voiceless fricatives
    {"CH", "tS", "Church"},
    {"HE", "h", "Help"},
    {"HO", "h", "Hoe"},
    {"WH", "w", "Whale"}, // "who" gives h: espeak-ng says the w of wh words
    {"FF", "f", "Food"},
    {"SE", "s", "See"},
    {"SO", "s", "So"},
    {"SH", "S", "Ship"},
    {"TH", "T", "Thin"},
    // Voiceless stops
    {"TT", "t", "Part"},
    {"TU", "t", "To"},
    {"TS", "t s", "Parts"},
    {"KE", "k", "Key"},
    {"KO", "k", "Comb"},
    {"EK", "k", "Speak"},
    {"OK", "k", "Book"},
    {"PE", "p", "People"},
    {"PO", "p", "Pow"},
}};

} // namespace

// The span views the table itself, which lasts as long as the program, so a caller may keep it.
std::span<const SoundPhonemes> SoundPhonemeTable() {
    return Table;
}

// Compares whole names, case included: "IY" finds the first row, while "iy" and "\IY" give null. A
// pointer it returns stays valid for the whole run.
const SoundPhonemes* FindSoundPhonemes(std::string_view sound) {
    // No mnemonic stands in two rows, so the first match is the only one.
    for (const SoundPhonemes& row : Table)
        if (row.sound == sound)
            return &row;
    return nullptr;
}
