// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chip's memory as the program's command strings write it: 256 bytes, offsets 0 to 255.
// The EEPROM phrase image takes them from offset 0, at most PhraseImageCapacity bytes; the
// rest, the 21 reserved bytes, hold the detune byte, one byte never written, the power-up
// event byte, the two configuration bytes and the sixteen input event bytes.
inline constexpr int ChipMemorySize = 256;
inline constexpr int PhraseImageCapacity = 235;
inline constexpr int ReservedBytes = ChipMemorySize - PhraseImageCapacity;

// The sixteen phrases the chip keeps, numbered 0 to 15: the image begins with their start
// table, byte i the offset where the codes of phrase i begin or EmptyPhraseEntry for an empty
// phrase, and each stored phrase ends at PhraseTerminator.
inline constexpr int PhraseCount = 16;
inline constexpr unsigned char EmptyPhraseEntry = 255;
inline constexpr unsigned char PhraseTerminator = 255;

inline constexpr int DetuneOffset = 235;
inline constexpr int PowerUpEventOffset = 237;
// Output control, auto silence and input style.
inline constexpr int OutputConfigurationOffset = 238;
// Output start-up states and the SCP node.
inline constexpr int StartupConfigurationOffset = 239;
inline constexpr int InputEventCount = 16;
inline constexpr int FirstInputEventOffset = 240;

// The event byte of input event e (0 to 15).
[[nodiscard]] constexpr int InputEventOffset(int event) {
    return FirstInputEventOffset + event;
}

static_assert(DetuneOffset == PhraseImageCapacity);
static_assert(FirstInputEventOffset + InputEventCount == ChipMemorySize);
