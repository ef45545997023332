// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/SoundSequence.h"
#include "chipsound/EffectSound.h"
#include "codes/CodeTable.h"
#include "codes/SpeechLengths.h"
#include "speech/SpeechEngine.h"
#include "tests/support/PcmMeasure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that a mixed sequence of speech, pause and effect is rendered as one unbroken stream in
// which each sound fills exactly its own span. Played builds the entries, the sequence renderer
// turns them into samples, and Part cuts out the stretches to be measured. Speech is compared by
// loudness with runs rendered separately, the effect sample by sample, and the pause with silence.
PlayedSound Played(const std::string& mnemonic, std::size_t samples) {
    const int code = FindCode(mnemonic);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void; an
    // unknown mnemonic is reported and the test runs on.
    EXPECT_NE(code, NoSuchCode) << mnemonic;
    return {code, samples, 0, 5, 0.75};
}

// A view, not a copy: pcm must outlive it, and start + count must not pass its end. The size
// assertions in the test come first for that reason.
std::span<const std::int16_t> Part(const PcmSamples& pcm, std::size_t start, std::size_t count) {
    return std::span<const std::int16_t>(pcm).subspan(start, count);
}

TEST(SoundSequence, SpeechEffectsAndPausesFollowEachOtherEachForItsSpan) {
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    // "hello", a pause, a beep, "cat": speech in runs between the pause and the effect.
    const std::vector<PlayedSound> sequence = {
        Played("\\HE", 1800),   Played("\\EH", 2200), Played("\\LE", 1700),
        Played("\\OWWW", 4000), Played("\\P2", 2205), Played("\\B0", 3300),
        Played("\\KE", 1700),   Played("\\AY", 3000), Played("\\TT", 1500)};
    std::size_t total = 0;
    for (const PlayedSound& sound : sequence)
        total += sound.samples;

    SoundSequenceRenderer renderer(SpeechEngine::Shared());
    const PcmSamples pcm = renderer.Render(sequence);
    ASSERT_EQ(pcm.size(), total);

    // The speech runs sound as they do rendered on their own (as loud: espeak-ng varies a little
    // from one call to the next, so not to the sample).
    SpeechRenderer speech(SpeechEngine::Shared());
    // Carries every field over unchanged, so that the separate runs are asked for exactly what the
    // sequence asked for.
    auto speechOf = [](std::span<const PlayedSound> sounds) {
        std::vector<SpeechSound> run;
        for (const PlayedSound& sound : sounds)
            run.push_back({sound.code, sound.samples, sound.pitch, sound.bend, sound.level});
        return run;
    };
    const PcmSamples hello = speech.Render(speechOf(std::span(sequence).subspan(0, 4)));
    // Uses the same renderer after "hello", so "cat", whose pitch is 0, follows the same earlier
    // speech as it does in the sequence.
    const PcmSamples cat = speech.Render(speechOf(std::span(sequence).subspan(6, 3)));
    // With these lengths the pause starts at 9700, the beep at 11905 and "cat" at 15205; its 6200
    // samples end at the total, 21405.
    const std::size_t pauseStart = hello.size();
    const std::size_t beepStart = pauseStart + 2205;
    const std::size_t catStart = beepStart + 3300;
    ASSERT_EQ(catStart + cat.size(), total);
    EXPECT_NEAR(PcmRms(Part(pcm, 0, pauseStart)), PcmRms(hello), PcmRms(hello) * 0.1);
    EXPECT_NEAR(PcmRms(Part(pcm, catStart, cat.size())), PcmRms(cat), PcmRms(cat) * 0.1);
    std::size_t at = 0;
    for (const PlayedSound& sound : sequence) {
        if (IsSpeechCode(sound.code)) {
            // A run can have the right loudness overall and still lack one sound, so each speech
            // span has its own floor.
            EXPECT_GE(PcmRms(Part(pcm, at, sound.samples)), 0.01) << sound.code;
        }
        at += sound.samples;
    }

    EXPECT_EQ(PcmRms(Part(pcm, pauseStart, 2205)), 0.0);
    // Length and level must be those given to Played for \B0, or the exact comparison fails.
    const PcmSamples beep = RenderEffect(sequence[5].code, 3300, 0.75);
    EXPECT_TRUE(std::equal(beep.begin(), beep.end(), pcm.begin() + static_cast<long>(beepStart)));
    EXPECT_GE(PcmRms(Part(pcm, beepStart, 3300)), 0.1);
}

TEST(SoundSequence, NothingPlayedIsNoSamples) {
    SoundSequenceRenderer renderer(SpeechEngine::Shared());
    // No check that speech is available is needed, as an empty sequence gives nothing to say.
    EXPECT_TRUE(renderer.Render({}).empty());
}

} // namespace
