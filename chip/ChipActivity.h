#pragma once

#include "chip/SoundKinds.h"
#include "phrase/VoiceSettings.h"

#include <ostream>
#include <string>

// The voice settings the chip plays with: set by the codes 20 to 23, put back by RESET to the
// defaults the phrase editor's Reset restores.
struct VoiceState {
    int Volume = VoiceSettings[VoiceSettingIndex::Volume].defaultValue;
    int Speed = VoiceSettings[VoiceSettingIndex::Speed].defaultValue;
    int Pitch = VoiceSettings[VoiceSettingIndex::Pitch].defaultValue;
    int Bend = VoiceSettings[VoiceSettingIndex::Bend].defaultValue;
    bool operator==(const VoiceState&) const = default;
};

// What the next code that takes chip time is played with; each applies once.
struct PendingModifiers {
    bool Fast = false;
    bool Slow = false;
    bool Stress = false;
    bool Relax = false;
    bool Soft = false;
    int Repeat = 0; // play the next sound this many times (0 and 1 both play it once)
    bool operator==(const PendingModifiers&) const = default;
};

// One thing the chip did, in chip time: what it plays and what it stores, as a sound
// renderer, the command line and the monitor read it. A Sound, Pause or Delay tells when it
// started (At), what (Code, Value for DELAY's parameter), how long one playing of it takes
// after the speed and the modifiers (Duration), how often it plays (Repeats, at least 1),
// the voice it plays with and the modifiers that were applied to it, and the stored phrase it
// comes from (-1: the input buffer). A Stop ("\0RX") and a Reset (code 31) tell only when. A
// RegisterWrite and a MemoryWrite tell the register or offset (Number) and the value.
struct ChipActivity {
    enum class Kind { Sound, Pause, Delay, Stop, Reset, RegisterWrite, MemoryWrite };

    Kind What = Kind::Sound;
    ChipDuration At{};
    int Code = 0;
    int Value = -1;
    ChipDuration Duration{};
    int Repeats = 1;
    VoiceState Voice{};
    PendingModifiers Modifiers{};
    int Phrase = -1;
    int Number = 0;

    bool operator==(const ChipActivity&) const = default;

    // Chip time from the start of it to the end of its last repeat.
    [[nodiscard]] ChipDuration Length() const { return Duration * Repeats; }
};

std::ostream& operator<<(std::ostream& out, const ChipActivity& activity);

// The modifiers in words: "fast, repeat 3", or "none".
[[nodiscard]] std::string ModifiersInWords(const PendingModifiers& modifiers);

// What is played, in the monitor's words: "plays IY (128) vowel for 130 ms", with the
// modifiers applied and the stored phrase it comes from; empty for what plays nothing.
[[nodiscard]] std::string PlayedInWords(const ChipActivity& activity);
