// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/SoundSequence.h"

#include "chipsound/EffectSound.h"
#include "codes/SpeechLengths.h"

#include <vector>

// Walks the sounds with one index and appends the samples of each to a single result. Speech codes
// are gathered into a run and handed to the speech renderer together, while other codes are
// handled one at a time.
SoundSequenceRenderer::SoundSequenceRenderer(SpeechEngine& engine) : speech_(engine) {}

PcmSamples SoundSequenceRenderer::Render(std::span<const PlayedSound> sounds) {
    PcmSamples result;
    std::size_t at = 0;
    while (at < sounds.size()) {
        const PlayedSound& sound = sounds[at];
        if (IsSpeechCode(sound.code)) {
            std::vector<SpeechSound> run;
            // Moves the shared index past the whole run, which is why the branch continues without
            // the step at the loop's end.
            for (; at < sounds.size() && IsSpeechCode(sounds[at].code); ++at)
                run.push_back({sounds[at].code, sounds[at].samples, sounds[at].pitch,
                               sounds[at].bend, sounds[at].level});
            const PcmSamples said = speech_.Render(run);
            result.insert(result.end(), said.begin(), said.end());
            continue;
        }
        if (IsSoundEffect(sound.code)) {
            const PcmSamples effect = RenderEffect(sound.code, sound.samples, sound.level);
            result.insert(result.end(), effect.begin(), effect.end());
        } else {
            // A code that is neither speech nor effect still fills its span, so later sounds keep
            // their place in time.
            result.insert(result.end(), sound.samples, std::int16_t{0});
        }
        ++at;
    }
    return result;
}
