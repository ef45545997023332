// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The chip's speech sounds, the allophones and diphthongs at codes 128 to 199, each in one row
// that everything telling about a sound reads: the code table its mnemonic, the virtual chip
// its kind and length, the speech renderer and the pronunciation proposer its espeak-ng
// phonemes, the phrase editor's palette its tooltip.
//
// Lengths: how long the sound plays at the default speed, before the speed setting and the
// modifiers change it. The real chip's timing is not known to the program; these follow how
// long the sounds are in speech: a long vowel (IY, UW, AW) lasts longer than a short one (IH,
// EH, UH), a diphthong or an R coloured vowel longer still, a stop is a short closure and
// burst and shorter than any fricative, and the affricates (CH, JH, TS) are as long as a
// fricative.
//
// Phonemes: espeak-ng's (voice "en-us", ASCII names) that sound like the chip's sound in an
// example word of its tooltip. The front and back, initial and final forms of a consonant are
// the same espeak-ng consonant. Taken from the example words, not from the look of the names:
// the chip's AY is espeak-ng's "a" (hat), its AW is "O:" (fall), its OH is "0" (hot).

inline constexpr int FirstSpeechCode = 128;
inline constexpr int LastSpeechCode = 199;
inline constexpr int SpeechSoundCount = LastSpeechCode - FirstSpeechCode + 1;

[[nodiscard]] constexpr bool IsSpeechCode(int code) {
    return code >= FirstSpeechCode && code <= LastSpeechCode;
}

// The families of speech sounds, in code order: each takes a run of codes.
enum class SpeechFamily {
    Vowel,
    Resonant, // and the nasals
    RSound,
    Diphthong,
    VoicedFricative,
    VoicedStop,
    VoicelessFricative,
    VoicelessStop,
};

struct SpeechSoundRow {
    int code;
    std::string_view name; // the mnemonic without its backslash, "IY"
    SpeechFamily family;
    int milliseconds;             // its length at the default speed
    std::string_view phonemes;    // espeak-ng's phoneme names, separated by blanks, "j E"
    std::string_view exampleWord; // a tooltip word whose phonemes hold them, "Yes"
    std::string_view tooltip;     // the palette's words that have the sound
};

// One row for every speech code, in code order.
inline constexpr std::array<SpeechSoundRow, SpeechSoundCount> SpeechSoundRows = [] {
    using enum SpeechFamily;
    return std::array<SpeechSoundRow, SpeechSoundCount>{{
        {128, "IY", Vowel, 160, "i:", "See", "See, Even, Feed"},
        {129, "IH", Vowel, 90, "I", "Sit", "Sit, Fix, Pin"},
        {130, "EY", Vowel, 170, "eI", "Gate",
         "Hair, Gate, Beige"}, // its first word, "Hair", gives the R sound e@
        {131, "EH", Vowel, 100, "E", "Met", "Met, Check, Red"},
        {132, "AY", Vowel, 140, "a", "Hat", "Hat, Fast, Fan"},
        {133, "AX", Vowel, 90, "V", "Luck", "Luck, Jump, Plus"},
        {134, "UX", Vowel, 150, "u:", "Blue", "Blue, Food"},
        {135, "AW", Vowel, 170, "O:", "Fall", "Father, Fall"},
        {136, "OH", Vowel, 140, "0", "Hot", "Hot, Clock, Fox"},
        {137, "OW", Vowel, 170, "oU", "Comb", "Comb, Over, Hold"},
        {138, "UH", Vowel, 90, "U", "Book", "Book, Could, Should"},
        {139, "UW", Vowel, 160, "u:", "Food", "Food, June"},
        {140, "MM", Resonant, 90, "m", "Milk", "Milk, Famous, Broom"},
        {141, "NE", Resonant, 80, "n", "Nip", "Nip, Danger, Thin"},
        {142, "NO", Resonant, 80, "n", "No", "No, Snow, On"},
        {143, "NGE", Resonant, 90, "N", "Think", "Think, Ping"},
        {144, "NGO", Resonant, 90, "N", "Hung", "Hung, Song"},
        {145, "LE", Resonant, 80, "l", "Lake", "Lake, Alarm, Lapel"},
        {146, "LO", Resonant, 80, "l", "Clock", "Clock, Plus, Hello"},
        {147, "WW", Resonant, 80, "w", "Wool", "Wool, Sweat"},
        {148, "RR", RSound, 80, "r", "Ray", "Ray, Brain, Over"},
        {149, "IYRR", RSound, 190, "i@3", "Clear", "Clear, Hear, Year"},
        {150, "EYRR", RSound, 190, "e@", "Hair", "Hair, Stair, Repair"},
        {151, "AXRR", RSound, 160, "3:", "Fir", "Fir, Bird, Burn"},
        {152, "AWRR", RSound, 190, "A@", "Part", "Part, Farm, Yarn"},
        {153, "OWRR", RSound, 190, "O@", "Corn", "Corn, Four, Your"},
        {154, "EYIY", Diphthong, 180, "eI", "Gate", "Gate, Ate, Ray"},
        {155, "OHIY", Diphthong, 200, "aI", "Mice", "Mice, Fight, White"},
        {156, "OWIY", Diphthong, 200, "OI", "Boy", "Boy, Toy, Voice"},
        {157, "OHIH", Diphthong, 190, "aI", "Sky", "Sky, Five, I"},
        {158, "IYEH", Diphthong, 170, "j E", "Yes", "Yes, Yarn, Million"},
        {159, "EHLE", Diphthong, 150, "@L", "Saddle", "Saddle, Angle, Spell"},
        {160, "IYUW", Diphthong, 190, "j u:", "Cute", "Cute, Few, Computer"},
        {161, "AXUW", Diphthong, 200, "aU", "Brown", "Brown, Clown, Thousand"},
        {162, "IHWW", Diphthong, 160, "u:", "Two", "Two, New, Zoo"},
        {163, "AYWW", Diphthong, 200, "aU", "Ouch", "Our, Ouch, Owl"},
        {164, "OWWW", Diphthong, 180, "oU", "Go", "Go, Hello, Snow"},
        {165, "JH", VoicedFricative, 110, "dZ", "Jump", "Jump, Judge, Giant"},
        {166, "VV", VoicedFricative, 90, "v", "Vest", "Vest, Even, Twelve"},
        {167, "ZZ", VoicedFricative, 100, "z", "Zoo", "Zoo, Zap"},
        {168, "ZH", VoicedFricative, 100, "Z", "Azure", "Azure, Treasure"},
        {169, "DH", VoicedFricative, 90, "D", "There", "There, That, This"},
        {170, "BE", VoicedStop, 60, "b", "Bear", "Bear, Bird, Beed"},
        {171, "BO", VoicedStop, 60, "b", "Bone", "Bone, Book Brown"},
        {172, "EB", VoicedStop, 70, "b", "Cab", "Cab, Crib, Web"},
        {173, "OB", VoicedStop, 70, "b", "Bob", "Bob, Sub, Tub"},
        {174, "DE", VoicedStop, 60, "d", "Deep", "Deep, Date, Divide"},
        {175, "DO", VoicedStop, 60, "d", "Do", "Do, Dust, Dog"},
        {176, "ED", VoicedStop, 70, "d", "Bird", "Could, Bird"},
        {177, "OD", VoicedStop, 70, "d", "Bud", "Bud, Food"},
        {178, "GE", VoicedStop, 70, "g", "Get", "Get, Gate, Guest,"},
        {179, "GO", VoicedStop, 70, "g", "Got", "Got, Glue, Goo"},
        {180, "EG", VoicedStop, 70, "g", "Peg", "Peg, Wig"},
        {181, "OG", VoicedStop, 70, "g", "Dog", "Dog, Hog"},
        {182, "CH", VoicelessFricative, 120, "tS", "Church", "Church, Feature, March"},
        {183, "HE", VoicelessFricative, 90, "h", "Help", "Help, Hand, Hair"},
        {184, "HO", VoicelessFricative, 90, "h", "Hoe", "Hoe, Hot, Hug"},
        {185, "WH", VoicelessFricative, 90, "w", "Whale",
         "who, whale, White"}, // "who" gives h: espeak-ng says the w of wh words
        {186, "FF", VoicelessFricative, 110, "f", "Food", "Food, Effort, Off"},
        {187, "SE", VoicelessFricative, 120, "s", "See", "See, Vest, Plus"},
        {188, "SO", VoicelessFricative, 120, "s", "So", "So, Sweat"},
        {189, "SH", VoicelessFricative, 120, "S", "Ship", "Ship, Fiction, Leash"},
        {190, "TH", VoicelessFricative, 100, "T", "Thin", "Thin, month"},
        {191, "TT", VoicelessStop, 70, "t", "Part", "Part, Little, Sit"},
        {192, "TU", VoicelessStop, 70, "t", "To", "To, Talk, Ten"},
        {193, "TS", VoicelessStop, 120, "t s", "Parts", "Parts, Costs, Robots"},
        {194, "KE", VoicelessStop, 80, "k", "Key", "Can't, Clown, Key"},
        {195, "KO", VoicelessStop, 80, "k", "Comb", "Comb, Quick, Fox"},
        {196, "EK", VoicelessStop, 80, "k", "Speak", "Speak, Task"},
        {197, "OK", VoicelessStop, 80, "k", "Book", "Book, Took, October"},
        {198, "PE", VoicelessStop, 80, "p", "People", "People, Computer"},
        {199, "PO", VoicelessStop, 80, "p", "Pow", "Pow, Copy"},
    }};
}();

[[nodiscard]] constexpr bool SpeechSoundRowsInCodeOrder() {
    for (std::size_t i = 0; i < SpeechSoundRows.size(); ++i)
        if (SpeechSoundRows[i].code != FirstSpeechCode + static_cast<int>(i))
            return false;
    return true;
}
static_assert(SpeechSoundRowsInCodeOrder());

// The row of a speech code, or null for a code that is no speech sound.
[[nodiscard]] constexpr const SpeechSoundRow* SpeechSoundRowOfCode(int code) {
    return IsSpeechCode(code) ? &SpeechSoundRows[static_cast<std::size_t>(code - FirstSpeechCode)]
                              : nullptr;
}

// The row of a sound's mnemonic (without backslash, upper case), or null.
[[nodiscard]] constexpr const SpeechSoundRow* FindSpeechSoundRow(std::string_view name) {
    for (const SpeechSoundRow& sound : SpeechSoundRows)
        if (sound.name == name)
            return &sound;
    return nullptr;
}

// Whether the name (without backslash, upper case) is a speech sound's mnemonic.
[[nodiscard]] constexpr bool IsSpeechSoundName(std::string_view name) {
    for (const SpeechSoundRow& sound : SpeechSoundRows)
        if (sound.name == name)
            return true;
    return false;
}
