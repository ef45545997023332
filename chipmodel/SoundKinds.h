// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string_view>

// What kind of thing each code is to the chip, and how long it takes to play. These are the
// virtual chip's own rules (the real chip's timing is not known to the program); they are
// chosen so that phrases take a plausible time and a stop cuts a long phrase short.
enum class SoundKind {
    Pause,
    Modifier,     // FAST, SLOW, STRESS, RELAX, SOFT, REPEAT: change the next sound
    Wait,         // stops the chip until a "\0RX"
    VoiceControl, // VOLUME, SPEED, PITCH, BEND
    Command,      // PCTRL, POUT, CALL, PLAY, DELAY, RESET
    Vowel,
    Resonant,
    RSound,
    Diphthong,
    VoicedFricative,
    VoicedStop,
    VoicelessFricative,
    VoicelessStop,
    Robot,
    Alarm,
    Beep,
    Biological,
    TouchTone,
    Miscellaneous,
    Unknown, // a code the chip has no sound for: it is skipped
};

[[nodiscard]] SoundKind KindOfCode(int code);

// "vowel", "voiced stop", "pause" ...: how the chip monitor names the kind.
[[nodiscard]] std::string_view SoundKindName(SoundKind kind);

// True for the speech sounds (the allophones, 128 to 199), which the speed setting scales.
[[nodiscard]] bool IsAllophone(SoundKind kind);

using ChipDuration = std::chrono::microseconds;

// The length of a code before speed and modifiers: the pauses as the phrase editor's pause
// tooltips give them, each speech sound its own (codes/SpeechLengths.h), a length per kind of
// sound effect, and nothing for what only changes a setting.
[[nodiscard]] ChipDuration BaseLength(int code);
