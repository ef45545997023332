// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipActivity.h"
#include "chipsound/OscillatorBank.h"
#include "chipsound/SoundPcm.h"
#include "chipsound/SoundSequence.h"
#include "chipsound/SpeechRenderer.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <vector>

class SpeechEngine;

// A SOFT sound plays at this share of the level its volume gives.
inline constexpr double SoftLevel = 0.4;

// How one sound, pause or delay the model played sounds: its span of samples from its length
// (Duration x Repeats), its pitch, bend and level from the voice it played with, SOFT quieter.
[[nodiscard]] PlayedSound PlayedSoundOf(const ChipActivity& activity);

// The model's stream of what it plays, in chip time, turned into samples at PcmSampleRate:
// sounds, effects and touch tones as they play, pauses and delays as silence, the register
// writes driving the synthesizer, which sounds over speech while its volumes are not zero.
// A stop cuts the sound at its moment. Sample n of the output is chip time n / PcmSampleRate;
// while nothing plays and the synthesizer is silent no samples are made, so idle time takes
// no room.
//
// Speech is said in the context of its neighbours, so a run of speech sounds is rendered
// together once the sounds after it are known: the model's stream tells a sound only when it
// starts, so a live chip hands over what its model would play next (Foresee), and those
// sounds are said ahead; when they come as foreseen their samples are kept. Offline, the
// whole stream is known before the first sample is made.
class ChipSoundStream {
  public:
    explicit ChipSoundStream(SpeechEngine& engine);

    // What the model did since the last call, in order.
    void Take(std::span<const ChipActivity> activity);

    // What the model would play next if nothing more arrived (the activity it would tell),
    // replacing what was foreseen before.
    void Foresee(std::span<const ChipActivity> coming);

    // The samples from where the last call ended up to chip time `until`, given that the
    // model's stream is complete up to chip time `known`: beyond it only what is already
    // playing or foreseen is made. Stops early where nothing is known to play.
    [[nodiscard]] PcmSamples Render(ChipDuration known, ChipDuration until);

    // Everything taken, to its end: the offline form.
    [[nodiscard]] PcmSamples RenderAll();

    // True once after a stop was taken: what was made beyond it must be dropped; the next
    // samples are made from the stop on.
    [[nodiscard]] bool TakeStopped();

    // Chip time up to which samples have been made.
    [[nodiscard]] ChipDuration Position() const;

    // Whether anything known is still to sound from the position on.
    [[nodiscard]] bool Sounding() const;

    // When the next sound to be made is speech whose group (the sounds said with it) is not
    // known whole yet: made now, it would be said without the sounds that follow, unlike when
    // the whole stream is known. The chip time it starts, and whether a sound made before it
    // plays right up to it (so that waiting past its start would be heard as a gap).
    struct SpeechWait {
        ChipDuration start{};
        bool followsSound = false;
        bool operator==(const SpeechWait&) const = default;
    };
    [[nodiscard]] std::optional<SpeechWait> SpeechAwaitingContext() const;

  private:
    struct Item {
        ChipActivity activity;
        std::size_t start = 0; // sample positions, from chip time 0
        std::size_t end = 0;
        bool foreseen = false;
        bool rendered = false;
        std::size_t inRun = 0; // its place in a run of consecutive speech sounds
        // Where the stretch of sound without a break that it belongs to began.
        ChipDuration stretchAt{};
        std::size_t stretchStart = 0;
        PcmSamples samples;
    };
    struct RegisterWrite {
        std::size_t at = 0;
        int number = 0;
        int value = 0;
    };

    void Append(const ChipActivity& activity, bool foreseen);
    void DropForeseen();
    void Cut(ChipDuration at);
    void RenderItem(std::size_t index);
    // Whether the item at `index` is speech that follows the one before it without a break.
    [[nodiscard]] bool ContinuesRun(std::size_t index) const;
    void ApplyWritesUpTo(std::size_t at);

    SpeechRenderer speech_;
    OscillatorBank bank_;
    std::deque<Item> items_;
    std::deque<RegisterWrite> writes_;
    std::size_t position_ = 0; // samples from chip time 0, plus the offset
    // How many samples later than their chip time sounds are made: a sound that comes while
    // the synthesizer was made ahead of it starts after what was made.
    std::size_t offset_ = 0;
    bool stopped_ = false;
};
