// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chip's codes that the program uses by number. Their mnemonics are in the code table
// (codes/CodeTable.h); what each does is the chip's.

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
