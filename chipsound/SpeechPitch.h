// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// How the chip's pitch byte (in hertz, as the note table gives it) becomes espeak-ng's pitch
// setting. espeak-ng's setting runs from 0 to 100 and is no frequency: what it gives was
// measured for each voice (SpeechPitch.cpp). Voice "en-us" reaches about 54 to 158 Hz, so the
// higher notes are sung by its variant "en-us+f5", which reaches about 108 to 330 Hz.
//
// A pitch below 55 Hz (the note NTA1) is raised by octaves until it is reachable (40 Hz sounds
// as 80 Hz), and one above the highest is lowered by octaves (no pitch byte is that
// high with these voices, but the rule holds for any table).

struct SpeechPitchSetting {
    std::string_view voice; // espeak-ng's voice name, "en-us" or "en-us+f5"
    int setting = 50;       // espeak-ng's pitch setting, 0 to 100
    bool operator==(const SpeechPitchSetting&) const = default;
};

// The voice and setting that sound `hertz` (above 0) most closely.
[[nodiscard]] SpeechPitchSetting SpeechPitchFor(double hertz);

// The pitch in hertz that `SpeechPitchFor(hertz)` is meant to sound: `hertz` moved by octaves
// into the reachable range.
[[nodiscard]] double ReachablePitch(double hertz);

// The pitch that the setting gives in the voice, by the measured table; 0 for a voice the
// table lacks.
[[nodiscard]] double PitchOfSetting(std::string_view voice, int setting);

// The voices of the table, lowest first.
inline constexpr std::string_view LowSpeechVoice = "en-us";
inline constexpr std::string_view HighSpeechVoice = "en-us+f5";
