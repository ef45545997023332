// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipsound/SoundPcm.h"
#include "chipsound/SpeechRenderer.h"

#include <cstddef>
#include <span>

class SpeechEngine;

// One thing the chip plays, one after the other as the model plays them: a speech sound, a
// sound effect or a touch tone, or a pause or delay (silence), for its span of samples.
struct PlayedSound {
    int code = 0;
    std::size_t samples = 0;
    int pitch = 0;      // the pitch byte in hertz for speech; 0 keeps the pitch as it was
    int bend = 5;       // 0 to 15, for speech
    double level = 1.0; // 0 to 1 of full loudness
    bool operator==(const PlayedSound&) const = default;
};

// The chip's sound for a sequence of what it plays: consecutive speech sounds are said as one
// run (so that each is said in the context of its neighbours), each effect is made on its own,
// and everything else is silence of its span. The speech keeps its pitch from one call to the
// next, as the chip does.
class SoundSequenceRenderer {
  public:
    explicit SoundSequenceRenderer(SpeechEngine& engine);

    // Exactly the sum of the spans, at PcmSampleRate.
    [[nodiscard]] PcmSamples Render(std::span<const PlayedSound> sounds);

  private:
    SpeechRenderer speech_;
};
