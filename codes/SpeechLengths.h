// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// How long each speech sound of the chip (the allophones and diphthongs, codes 128 to 199)
// plays at the default speed, before the speed setting and the modifiers change it. The real
// chip's timing is not known to the program; these follow how long the sounds are in speech:
// a long vowel (IY, UW, AW) lasts longer than a short one (IH, EH, UH), a diphthong or an R
// coloured vowel longer still, a stop is a short closure and burst and shorter than any
// fricative, and the affricates (CH, JH, TS) are as long as a fricative.

// The speech codes: the allophones and diphthongs.
inline constexpr int FirstSpeechCode = 128;
inline constexpr int LastSpeechCode = 199;

[[nodiscard]] constexpr bool IsSpeechCode(int code) {
    return code >= FirstSpeechCode && code <= LastSpeechCode;
}

// The length of speech code `code`; zero for a code that is no speech sound.
[[nodiscard]] std::chrono::milliseconds SpeechLength(int code);
