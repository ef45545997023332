// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/SpeechSounds.h"

#include <array>

// The chip's codes that the program uses by number, and the runs of codes that make its
// families of sounds. Their mnemonics are in the code table (codes/CodeTable.h); what each
// does is the chip's. The speech sounds, 128 to 199, are in chipfacts/SpeechSounds.h.

// The pauses "\P0" to "\P6": 0 to 3 end the sound before them without a transition, 4 to 6
// with one. "\P0" is no pause at all, only the cut.
inline constexpr int FirstPauseCode = 0;
inline constexpr int LastPauseCode = 6;

// The modifiers: each changes the sound that follows it (its length or its loudness).
inline constexpr int FastCode = 7;
inline constexpr int SlowCode = 8;
inline constexpr int StressCode = 14;
inline constexpr int RelaxCode = 15;
inline constexpr int SoftCode = 18;

inline constexpr int WaitCode = 16; // stops the chip until it is restarted

// The voice controls, each followed by its value.
inline constexpr int VolumeCode = 20;
inline constexpr int SpeedCode = 21;
inline constexpr int PitchCode = 22;
inline constexpr int BendCode = 23;

// The commands, each followed by its value: output pin control and state, repeat the next
// sound, call and play an EEPROM phrase, delay.
inline constexpr int PCtrlCode = 24;
inline constexpr int POutCode = 25;
inline constexpr int RepeatCode = 26;
inline constexpr int CallCode = 28;
inline constexpr int PlayCode = 29;
inline constexpr int DelayCode = 30;

inline constexpr int ResetCode = 31; // puts every voice control back to its default

// The sound effects above the speech sounds: runs of codes named by a letter and the number
// within the run ("\R0" to "\R9", "\D0" to "\D11").
enum class EffectFamily { Robot, Alarm, Beep, Biological, TouchTone, Miscellaneous };

struct EffectCodes {
    EffectFamily family;
    char letter; // the mnemonic's letter after the backslash
    int first;
    int count;
    [[nodiscard]] constexpr int Last() const { return first + count - 1; }
    [[nodiscard]] constexpr bool Holds(int code) const { return code >= first && code <= Last(); }
};

inline constexpr std::array<EffectCodes, 6> EffectFamilies{{
    {EffectFamily::Robot, 'R', 200, 10},
    {EffectFamily::Alarm, 'A', 210, 10},
    {EffectFamily::Beep, 'B', 220, 10},
    {EffectFamily::Biological, 'C', 230, 10},
    {EffectFamily::TouchTone, 'D', 240, 12},
    {EffectFamily::Miscellaneous, 'M', 252, 3}, // sonar ping, pistol shot, WOW
}};

[[nodiscard]] constexpr const EffectCodes& EffectCodesOf(EffectFamily family) {
    return EffectFamilies[static_cast<std::size_t>(family)];
}

inline constexpr int FirstEffectCode = EffectFamilies.front().first;
inline constexpr int LastEffectCode = EffectFamilies.back().Last();

[[nodiscard]] constexpr bool EffectRunsFollowEachOther() {
    if (FirstEffectCode != LastSpeechCode + 1)
        return false;
    for (std::size_t i = 0; i < EffectFamilies.size(); ++i)
        if (static_cast<std::size_t>(EffectFamilies[i].family) != i ||
            (i > 0 && EffectFamilies[i].first != EffectFamilies[i - 1].Last() + 1))
            return false;
    return true;
}
static_assert(EffectRunsFollowEachOther());

// The notes are no codes: they sit in the code table above the codes, from FirstNoteIndex to
// LastNoteIndex, twelve to an octave with a gap of eight between octaves, and play as
// PitchCode followed by the note's pitch.
inline constexpr int FirstNoteIndex = 301;
inline constexpr int LastNoteIndex = 352;
inline constexpr int NoteOctaveStride = 20;

// True for the codes that the chip reads one parameter byte after: the voice controls and
// the commands above. Every other code stands alone.
[[nodiscard]] constexpr bool CodeTakesParameter(int code) {
    return (code >= VolumeCode && code <= RepeatCode) || (code >= CallCode && code <= DelayCode);
}

// A code or a parameter (0 to 255) as the one character of a code string that carries it.
[[nodiscard]] constexpr char CodeByte(int value) {
    return static_cast<char>(static_cast<unsigned char>(value));
}
