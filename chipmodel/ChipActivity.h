// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/VoiceControls.h"
#include "chipmodel/ChipStreamDecoder.h"
#include "chipmodel/SoundKinds.h"

#include <ostream>
#include <string>

// The voice settings the chip plays with: set by the codes 20 to 23, put back by RESET to the
// chip's defaults (which the phrase editor's Reset restores too).
struct VoiceState {
    int Volume = VoiceControlOf(VoiceSettingIndex::Volume).defaultValue;
    int Speed = VoiceControlOf(VoiceSettingIndex::Speed).defaultValue;
    int Pitch = VoiceControlOf(VoiceSettingIndex::Pitch).defaultValue;
    int Bend = VoiceControlOf(VoiceSettingIndex::Bend).defaultValue;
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

// One thing the chip heard or did, in chip time: what it plays and what it stores, as a sound
// renderer reads it, and what it heard and what went wrong, as the monitor and the command
// line show it. No words: those who show it make them, when they show it.
// - A Sound, Pause or Delay tells when it started (At), what (Code, Value for DELAY's
//   parameter), how long one playing of it takes after the speed and the modifiers
//   (Duration), how often it plays (Repeats, at least 1), the voice it plays with and the
//   modifiers that were applied to it, and the stored phrase it comes from (-1: the input
//   buffer).
// - A Stop ("\0RX") and a Reset (code 31) tell only when. A RegisterWrite and a MemoryWrite
//   tell the register or offset (Number) and the value.
// - Heard: a code or command the chip took off the line (a code that does not fit is lost,
//   not heard): the event's kind (Event), its Number and Value as ChipEvent has them, and the
//   bytes it came as (Bytes).
// - Overrun: codes were lost for want of room, Number bytes in all; Bytes holds the lost
//   codes as they came, those of the first LostRunsKept runs of one code.
// - NoSuchPhrase, NestedTooDeep, CallChainEnded: a PLAY or CALL (Code) of stored phrase
//   Value that the chip skipped, or that ended the stored phrases.
// - SenderDiscarded, DroppedAtShutUp, DroppedAtClose: Number bytes never reached the chip.
struct ChipActivity {
    enum class Kind {
        Sound,
        Pause,
        Delay,
        Stop,
        Reset,
        RegisterWrite,
        MemoryWrite,
        Heard,
        Overrun,
        NoSuchPhrase,
        NestedTooDeep,
        CallChainEnded,
        SenderDiscarded,
        DroppedAtShutUp,
        DroppedAtClose,
    };

    // How many runs of one lost code an Overrun keeps the bytes of: one more than the monitor
    // names, so it can tell that there were more.
    static constexpr int LostRunsKept = 17;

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
    ChipEvent::Kind Event = ChipEvent::Kind::Sound;
    std::string Bytes{};

    bool operator==(const ChipActivity&) const = default;

    // Chip time from the start of it to the end of its last repeat.
    [[nodiscard]] ChipDuration Length() const { return Duration * Repeats; }
};

// What the chip plays and stores, as against what it only tells: the sound and the memory
// file read these and no others.
[[nodiscard]] bool PlaysOrStores(ChipActivity::Kind kind);

// A sound, a pause or a delay: what takes the chip's time and is played as samples, silence
// included.
[[nodiscard]] bool IsPlayed(ChipActivity::Kind kind);

// What the monitor lists a line for: a stop, a reset and what is stored are told by the line
// of the command that did them.
[[nodiscard]] bool IsListed(ChipActivity::Kind kind);

std::ostream& operator<<(std::ostream& out, const ChipActivity& activity);

// The modifiers in words: "fast, repeat 3", or "none".
[[nodiscard]] std::string ModifiersInWords(const PendingModifiers& modifiers);
