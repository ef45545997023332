// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/VoiceControls.h"
#include "chipsound/SoundPcm.h"

#include <cstddef>
#include <span>

class SpeechEngine;

// One speech sound of the chip (codes 128 to 199) as the model plays it.
struct SpeechSound {
    int code = 0;
    std::size_t samples = 0; // its span, from the model's duration
    int pitch = 0;           // the pitch byte in hertz; 0 keeps the pitch as it was
    int bend = 5;            // 0 to 15: how far the pitch follows the intonation
    double level = 1.0;      // 0 (silent) to 1 of full loudness
    bool operator==(const SpeechSound&) const = default;
};

// The loudness of the chip's volume setting (0 to 127) as a level.
[[nodiscard]] double LevelOfVolume(int volume);

// Speech made by espeak-ng. espeak-ng cannot say a stop on its own and keeps a floor on how
// short or long a sound is, so a run of consecutive sounds is said as one phoneme string in
// context, each sound's part is found by espeak-ng's phoneme events, and each part is
// stretched or squeezed to its span without changing its pitch. The renderer keeps the pitch
// between runs, as the chip keeps its pitch setting.
class SpeechRenderer {
  public:
    // The pitch a fresh chip speaks at.
    static constexpr int DefaultPitch = VoiceControlOf(VoiceSettingIndex::Pitch).defaultValue;

    explicit SpeechRenderer(SpeechEngine& engine);

    // The run's samples, exactly the sum of its spans, at PcmSampleRate. Silence of the same
    // length when espeak-ng is not available; a code without speech renders silence of its
    // span.
    [[nodiscard]] PcmSamples Render(std::span<const SpeechSound> run);

    // The pitch in hertz the next sound without a pitch of its own takes.
    [[nodiscard]] int Pitch() const { return pitch_; }

  private:
    SpeechEngine& engine_;
    int pitch_ = DefaultPitch;
};
