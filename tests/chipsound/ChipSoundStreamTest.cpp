// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/ChipSoundStream.h"
#include "chipmodel/ChipModel.h"
#include "chipmodel/PacedFeed.h"
#include "chipsound/EffectSound.h"
#include "codes/CodeText.h"
#include "codes/PauseLengths.h"
#include "codes/SpeechLengths.h"
#include "link/ScpStrings.h"
#include "phrase/VoiceSettings.h"
#include "speech/SpeechEngine.h"
#include "synth/SynthRegisters.h"
#include "tests/support/PcmMeasure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A view of at most count samples from start, cut at the end of the recording: 20 samples from 90
// in a recording of 100 gives 10. The start must not lie past the end, or the unsigned subtraction
// wraps. The samples must outlive the view.
std::span<const std::int16_t> Part(const PcmSamples& pcm, std::size_t start, std::size_t count) {
    return std::span<const std::int16_t>(pcm).subspan(start, std::min(count, pcm.size() - start));
}

// The default voice in front, as Say It sends it.
std::string SaidWithPrefix(const std::string& mnemonics) {
    // A default VoiceState supplies the four settings; they are sent ahead of the codes so that
    // they apply to the first sound.
    const VoiceState voice;
    return VoiceControlPrefix(voice.Volume, voice.Speed, voice.Pitch, voice.Bend) +
           EncodeCodeText(mnemonics);
}

// Renders a finished activity list in one go. The live tests below drive the stream step by step
// instead, with Take, Foresee and Render.
PcmSamples Rendered(const std::vector<ChipActivity>& played) {
    ChipSoundStream stream(SpeechEngine::Shared());
    stream.Take(played);
    return stream.RenderAll();
}

// Keeps sounds and pauses in their order and drops other activity, which has no length to hear in
// the speech tests.
std::vector<ChipActivity> Sounds(const std::vector<ChipActivity>& activity) {
    std::vector<ChipActivity> sounds;
    for (const ChipActivity& one : activity)
        if (one.What == ChipActivity::Kind::Sound || one.What == ChipActivity::Kind::Pause)
            sounds.push_back(one);
    return sounds;
}

TEST(ChipSoundStream, APhraseFromAFreshChipIsSpeechOfTheModelsLengthEverySoundHeard) {
    // Without the speech engine the levels measured below would mean nothing, so the test ends
    // here.
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    const std::vector<ChipActivity> played =
        PlayedOnFreshChip(SaidWithPrefix("\\HE \\EH \\LE \\OWWW \\P2 \\KE \\AY \\TT"), 9600, 60s);
    const std::vector<ChipActivity> sounds = Sounds(played);
    // Eight mnemonics, the pause among them; the voice settings in front must not count as sounds.
    ASSERT_EQ(sounds.size(), 8u);
    ChipDuration total{};
    for (const ChipActivity& sound : sounds)
        total += sound.Length();
    const PcmSamples pcm = Rendered(played);
    EXPECT_NEAR(static_cast<double>(pcm.size()), static_cast<double>(SamplesFor(total)), 1.0);

    // Activity times count from the chip's start, but the samples begin with the first sound, so
    // its start is taken off every position.
    const std::size_t origin = SamplesFor(sounds.front().At);
    for (const ChipActivity& sound : sounds) {
        const std::size_t start = SamplesFor(sound.At) - origin;
        // The length is the difference of two rounded positions rather than a rounded length, so
        // neighbouring parts meet exactly and rounding does not add up along the phrase.
        const std::size_t span = SamplesFor(sound.At + sound.Length()) - SamplesFor(sound.At);
        if (sound.What == ChipActivity::Kind::Pause) {
            EXPECT_EQ(span, SamplesFor(std::chrono::milliseconds(PauseLengthOf(sound.Code))));
            EXPECT_EQ(PcmRms(Part(pcm, start, span)), 0.0) << "the pause";
        } else {
            EXPECT_GE(PcmRms(Part(pcm, start, span)), 0.01) << sound;
        }
    }
}

// The stop comes 200 ms into the speech and the beep 300 ms later. The result must be 200 ms of
// speech with the whole beep directly after it.
TEST(ChipSoundStream, AStopCutsTheSoundAtOnceAndWhatComesAfterPlays) {
    ChipModel chip;
    chip.Receive(EncodeCodeText("\\IY \\OW \\UW"));
    chip.Advance(200ms);
    chip.Receive(StopString());
    chip.Advance(300ms);
    chip.Receive(EncodeCodeText("\\B0"));
    chip.Advance(1s);
    const PcmSamples pcm = Rendered(chip.TakeActivity());

    // The speech up to the stop, then the beep: the idle time between them takes no room.
    const std::size_t stop = SamplesFor(200ms);
    // The mask turns the char, which may be signed, back into a code from 0 to 255; a code of 128
    // or more could otherwise be negative.
    const PcmSamples beep = RenderEffect(EncodeCodeText("\\B0")[0] & 0xFF,
                                         SamplesFor(BaseLength(EncodeCodeText("\\B0")[0] & 0xFF)),
                                         LevelOfVolume(VoiceState{}.Volume));
    // An exact length is required before the comparison below, which reads beep.size() samples
    // from the stop onward.
    ASSERT_EQ(pcm.size(), stop + beep.size());
    // Listens from 170 to 190 ms, so the last 10 ms before the cut do not count.
    EXPECT_GE(PcmRms(Part(pcm, stop - SamplesFor(30ms), SamplesFor(20ms))), 0.01);
    EXPECT_TRUE(std::equal(beep.begin(), beep.end(), pcm.begin() + static_cast<long>(stop)));
}

TEST(ChipSoundStream, LiveAStopDropsWhatWasMadeAheadAndNothingSoundsAfterIt) {
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    ChipModel chip;
    chip.Receive(EncodeCodeText("\\IY \\OW \\UW"));
    ChipSoundStream stream(SpeechEngine::Shared());
    stream.Take(chip.TakeActivity());
    // IY alone would be said without the sound after it: it waits for what comes next.
    EXPECT_EQ(stream.SpeechAwaitingContext(), (ChipSoundStream::SpeechWait{0us, false}));
    // A copy of the chip runs ahead to tell what will follow, while the real chip stays at time 0
    // and can still receive a stop.
    ChipModel ahead = chip;
    ahead.Advance(2s);
    // Foreseen activity gives the speech its context without counting as played; the real chip's
    // activity still arrives through Take.
    stream.Foresee(ahead.TakeActivity());
    EXPECT_EQ(stream.SpeechAwaitingContext(), std::nullopt);
    // Made ahead of the chip's time: IY whole, OW after it as foreseen.
    const ChipDuration iy = SpeechLength(128);
    const PcmSamples first = stream.Render(0ms, iy + 50ms);
    EXPECT_EQ(first.size(), SamplesFor(iy + 50ms));
    // The 50 ms after IY must be audible, which shows that the foreseen OW was rendered although
    // the real chip has not reached it.
    EXPECT_GE(PcmRms(Part(first, SamplesFor(iy), SamplesFor(50ms))), 0.01);

    // The chip is at 60 ms, while the stream has already been rendered to 50 ms past the end of
    // IY. The stop has to take that lead back.
    chip.Advance(60ms);
    chip.Receive(StopString());
    stream.Take(chip.TakeActivity());
    EXPECT_TRUE(stream.TakeStopped());
    // The stopped mark is cleared by reading it, so one stop is reported once.
    EXPECT_FALSE(stream.TakeStopped());
    // The position falls back to the chip's time at the stop or before it; otherwise later sounds
    // would be placed after audio that was dropped.
    EXPECT_LE(stream.Position(), 60ms);
    EXPECT_FALSE(stream.Sounding());
    EXPECT_TRUE(stream.Render(chip.Now(), chip.Now() + 100ms).empty());
}

// The recording lasts as long as the tone: the second 500 ms, after the volume is set to 0, add no
// samples.
TEST(ChipSoundStream, TheSynthesizerSoundsAtItsRegistersFrequencyUntilItsVolumeIsZero) {
    ChipModel chip;
    chip.Receive(RegisterWrite(MasterVolumeRegister, 127) +
                 RegisterWrite(FrequencyRegister(1), 440) + RegisterWrite(VolumeRegister(1), 31));
    chip.Advance(500ms);
    chip.Receive(RegisterWrite(VolumeRegister(1), 0));
    chip.Advance(500ms);
    const PcmSamples pcm = Rendered(chip.TakeActivity());
    // It sounds from the first write to the one that sets its volume to 0, and not after.
    EXPECT_NEAR(static_cast<double>(pcm.size()), static_cast<double>(SamplesFor(500ms)), 2.0);
    EXPECT_GT(PcmStrength(pcm, 440, PcmSampleRate), 0.15);
    // A weak 660 Hz shows that the strength at 440 belongs to that frequency and is not spread
    // over others.
    EXPECT_LT(PcmStrength(pcm, 660, PcmSampleRate), 0.02);
}

// Live, the synthesizer is made ahead of the chip's time; a sound that starts meanwhile is
// made whole after what was made, not cut at its start.
TEST(ChipSoundStream, LiveASoundThatComesWhileTheSynthesizerSoundsIsMadeWhole) {
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    ChipModel chip;
    // Volume 1 keeps the tone faint, so that the level limit of 0.01 below can tell the vowel from
    // the tone alone.
    chip.Receive(RegisterWrite(MasterVolumeRegister, 127) +
                 RegisterWrite(FrequencyRegister(1), 440) + RegisterWrite(VolumeRegister(1), 1));
    ChipSoundStream stream(SpeechEngine::Shared());
    stream.Take(chip.TakeActivity());
    // Takes 100 ms while the chip is still at 0, so the vowel that starts at 20 ms falls inside a
    // stretch already made.
    EXPECT_EQ(stream.Render(0ms, 100ms).size(), SamplesFor(100ms));
    chip.Advance(20ms);
    chip.Receive(EncodeCodeText("\\IY"));
    stream.Take(chip.TakeActivity());
    const ChipDuration iy = SpeechLength(128);
    // The request starts at 20 ms, behind the 100 ms already made, and must still give the full
    // length of the vowel and 50 ms more.
    const PcmSamples pcm = stream.Render(20ms, 20ms + iy + 50ms);
    const std::size_t span = SamplesFor(20ms + iy) - SamplesFor(20ms);
    EXPECT_NEAR(static_cast<double>(pcm.size()), static_cast<double>(span + SamplesFor(50ms)), 2.0);
    // The vowel over the faint tone, then the tone alone.
    EXPECT_GE(PcmRms(Part(pcm, 0, span)), 0.01);
    EXPECT_LT(PcmRms(Part(pcm, span, SamplesFor(50ms))), 0.01);
    // The tone has to go on after the vowel: quiet, but not silent.
    EXPECT_GT(PcmRms(Part(pcm, span, SamplesFor(50ms))), 0.0);
}

TEST(ChipSoundStream, TheMasterVolumeScalesTheSynthesizerNotSpeech) {
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    const std::string synth =
        RegisterWrite(FrequencyRegister(1), 440) + RegisterWrite(VolumeRegister(1), 31);
    // Master volume and registers come first, then the vowel, so both sound from the start.
    // Setting the register's volume to 0 after 1 s ends the tone, and with it the recording.
    const auto withMaster = [&](int master) {
        ChipModel chip;
        chip.Receive(RegisterWrite(MasterVolumeRegister, master) + synth);
        chip.Receive(EncodeCodeText("\\IY"));
        chip.Advance(1s);
        chip.Receive(RegisterWrite(VolumeRegister(1), 0));
        return Rendered(chip.TakeActivity());
    };
    const PcmSamples loud = withMaster(127);
    const PcmSamples quiet = withMaster(0);
    // With the master at 0 the synthesizer adds no length either: the recording is exactly as long
    // as the vowel, although the registers stay set for a full second.
    ASSERT_EQ(quiet.size(), SamplesFor(SpeechLength(128)));
    EXPECT_GE(PcmRms(quiet), 0.01);
    EXPECT_LT(PcmStrength(quiet, 440, PcmSampleRate), 0.02);
    // Measures the loud recording over the vowel's length alone, the same stretch as the quiet
    // one, so that the two differ by the master volume and not by the tone that follows.
    EXPECT_GT(PcmStrength(Part(loud, 0, quiet.size()), 440, PcmSampleRate), 0.15);
}

TEST(ChipSoundStream, SoftIsQuieterAndVolumeZeroSilent) {
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    // Each level comes from a fresh chip, so a SOFT or VOLUME in one phrase cannot carry over into
    // the next measurement.
    const auto level = [](const std::string& mnemonics) {
        return PcmRms(Rendered(PlayedOnFreshChip(EncodeCodeText(mnemonics), 9600, 10s)));
    };
    const double plain = level("\\AY");
    EXPECT_GE(plain, 0.01);
    // SOFT has to bring the level below 60 percent of the plain vowel, and the next check keeps it
    // above silence.
    EXPECT_LT(level("\\SOFT \\AY"), plain * 0.6);
    EXPECT_GT(level("\\SOFT \\AY"), 0.0);
    // Volume 0 must give exact zeros, not merely a low level.
    EXPECT_EQ(level("\\VOLUME \\0 \\AY"), 0.0);
}

} // namespace
