// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/SpeechSounds.h"
#include "chipsound/SpeechAlignment.h"
#include "chipsound/SpeechPitch.h"
#include "chipsound/SpeechRenderer.h"
#include "chipsound/SpeechStretch.h"
#include "codes/CodeTable.h"
#include "codes/SpeechLengths.h"
#include "phrase/VoiceSettings.h"
#include "speech/SpeechEngine.h"
#include "tests/support/PcmMeasure.h"

#include <gtest/gtest.h>
#include <numbers>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double Audible = 0.01; // of full scale, RMS over a sound's span

const double DefaultLevel = LevelOfVolume(VoiceSettingOf(VoiceSettingIndex::Volume).defaultValue);
const int DefaultBend = VoiceSettingOf(VoiceSettingIndex::Bend).defaultValue;

int CodeOf(const std::string& sound) {
    const int code = FindCode("\\" + sound);
    EXPECT_NE(code, NoSuchCode) << sound;
    return code;
}

// A sound at its length at the default speed, `scale` times as long, at the default voice.
SpeechSound Sound(const std::string& mnemonic, double scale = 1.0) {
    const int code = CodeOf(mnemonic);
    const auto samples =
        static_cast<std::size_t>(static_cast<double>(SamplesFor(SpeechLength(code))) * scale);
    return {code, samples, 0, DefaultBend, DefaultLevel};
}

std::vector<SpeechSound> Sounds(const std::vector<std::string>& mnemonics, double scale = 1.0) {
    std::vector<SpeechSound> run;
    for (const std::string& mnemonic : mnemonics)
        run.push_back(Sound(mnemonic, scale));
    return run;
}

// The samples of sound `index` of the run in what the run rendered.
std::span<const std::int16_t> SpanOf(const PcmSamples& pcm, const std::vector<SpeechSound>& run,
                                     std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i)
        start += run[i].samples;
    return std::span<const std::int16_t>(pcm).subspan(start, run[index].samples);
}

// How long the sound is heard: the 5 ms steps whose 20 ms around them (longer than a low
// voice's period, so that the loudness does not follow each pulse) are louder than a tenth of
// the loudest.
std::size_t HeardLength(std::span<const std::int16_t> pcm) {
    constexpr std::size_t Step = PcmSampleRate / 200;
    constexpr std::size_t Window = 4 * Step;
    std::vector<double> levels;
    for (std::size_t at = 0; at + Window <= pcm.size(); at += Step)
        levels.push_back(PcmRms(pcm.subspan(at, Window)));
    double loudest = 0;
    for (double level : levels)
        loudest = std::max(loudest, level);
    std::size_t heard = 0;
    for (double level : levels)
        if (level > loudest / 10)
            heard += Step;
    return heard;
}

PcmSamples Render(const std::vector<SpeechSound>& run) {
    SpeechRenderer renderer(SpeechEngine::Shared());
    return renderer.Render(run);
}

class SpeechSounds : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(SpeechEngine::Shared().Available()); }
};

// --- The measurements the speech tests rely on, checked on tones of known pitch ------------

TEST(PcmPitch, FindsTheFundamentalOfAToneRichInHarmonics) {
    for (double hertz : {55.0, 88.0, 110.0, 220.0, 247.0, 330.0}) {
        PcmSamples pcm(PcmSampleRate / 4);
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            // A sawtooth's second harmonic is half as strong as its fundamental: an estimate
            // taking the octave would be plainly wrong.
            const double phase = std::fmod(static_cast<double>(i) * hertz / PcmSampleRate, 1.0);
            pcm[i] = SampleOf(0.5 * (2 * phase - 1));
        }
        EXPECT_NEAR(PcmPitch(pcm, PcmSampleRate), hertz, hertz * 0.005) << hertz;
        EXPECT_NEAR(PcmMedianPitch(pcm, PcmSampleRate), hertz, hertz * 0.005) << hertz;
    }
    EXPECT_EQ(PcmPitch(PcmSamples(PcmSampleRate / 4, 0), PcmSampleRate), 0.0);
}

// --- Stretching ------------------------------------------------------------------------------

PcmSamples Tone(double hertz, std::size_t samples) {
    PcmSamples pcm(samples);
    for (std::size_t i = 0; i < samples; ++i)
        pcm[i] = SampleOf(
            0.5 * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / PcmSampleRate));
    return pcm;
}

TEST(SpeechStretch, AToneKeepsItsPitchAndLoudnessWhenMadeLongerOrShorter) {
    const PcmSamples source = Tone(150, PcmSampleRate / 2);
    struct Case {
        const char* name;
        std::size_t length;
    };
    const Case cases[] = {{"a third", PcmSampleRate / 6},
                          {"the same", PcmSampleRate / 2},
                          {"twice", PcmSampleRate},
                          {"four times", 2 * PcmSampleRate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StretchPiece piece{0, source.size(), c.length};
        const PcmSamples out = StretchPieces(source, std::span(&piece, 1));
        ASSERT_EQ(out.size(), c.length);
        const auto middle =
            std::span<const std::int16_t>(out).subspan(out.size() / 4, out.size() / 2);
        EXPECT_NEAR(PcmPitch(middle, PcmSampleRate), 150.0, 1.5);
        EXPECT_NEAR(PcmRms(middle), 0.5 / std::sqrt(2.0), 0.03);
    }
}

TEST(SpeechStretch, AtTheSourcesOwnPaceTheSamplesComeOutUnchanged) {
    const PcmSamples source = Tone(97, PcmSampleRate / 3);
    const std::vector<StretchPiece> pieces = {{0, 2000, 2000}, {2000, 3000, 3000}};
    const PcmSamples out = StretchPieces(source, pieces);
    ASSERT_EQ(out.size(), 5000u);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], source[i], 1) << i;
}

TEST(SpeechStretch, APieceWithoutSourceIsSilenceOfItsLength) {
    const PcmSamples source = Tone(200, PcmSampleRate / 5);
    const std::vector<StretchPiece> pieces = {{0, 2000, 2000}, {2000, 0, 1500}, {2000, 2000, 2500}};
    const PcmSamples out = StretchPieces(source, pieces);
    ASSERT_EQ(out.size(), 6000u);
    EXPECT_EQ(PcmRms(std::span<const std::int16_t>(out).subspan(2000, 1500)), 0.0);
    EXPECT_GT(PcmRms(std::span<const std::int16_t>(out).subspan(3500, 2500)), 0.2);
    EXPECT_TRUE(StretchPieces({}, {}).empty());
}

// --- Finding each sound in espeak-ng's output ------------------------------------------------

TEST(SpeechAlignment, LinesUpWhatWasSaidWithWhatWasAsked) {
    struct Case {
        const char* name;
        PhonemeUnits units;
        std::vector<SpokenPhoneme> spoken;
        std::vector<std::size_t> starts; // at 1,000 samples a second, of 1,000
    };
    const std::vector<Case> cases = {
        {"said as asked",
         {{"@"}, {"b"}, {"@"}},
         {{"@", 0}, {"b", 46}, {"@", 165}, {"_:", 336}},
         {0, 46, 165, 1000}},
        {"changed by its neighbours",
         {{"@"}, {"t"}, {"@"}},
         {{"@", 0}, {"t#", 63}, {"@", 171}},
         {0, 63, 171, 1000}},
        {"a phoneme added to a sound",
         {{"@"}, {"i@3"}, {"@"}},
         {{"@", 0}, {"i@3", 63}, {"r", 177}, {"@", 304}},
         {0, 63, 304, 1000}},
        {"a sound of two phonemes",
         {{"@"}, {"j", "E"}, {"t"}, {"@"}},
         {{"@", 0}, {"j", 60}, {"E", 136}, {"t", 200}, {"@", 260}},
         {0, 60, 200, 260, 1000}},
        {"a sound left out, placed between its neighbours",
         {{"@"}, {"h"}, {"a"}, {"@"}},
         {{"@", 0}, {"a", 100}, {"@", 300}},
         {0, 50, 100, 300, 1000}},
        {"nothing said at all", {{"@"}, {"m"}, {"@"}}, {}, {0, 333, 666, 1000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitStarts(c.units, c.spoken, 1000, 1000), c.starts) << c.name;
}

// --- Pitch -----------------------------------------------------------------------------------

TEST(SpeechPitch, EveryNoteFromA1UpIsInTheTablesReachAndPitchesMoveByOctaves) {
    for (int octave = 1; octave <= 3; ++octave)
        for (int note = 0; note < 12; ++note) {
            const int hertz = NotePitch(300 + (octave - 1) * 20 + 1 + note);
            ASSERT_GT(hertz, 0);
            const double reachable = ReachablePitch(hertz);
            if (hertz >= 55) {
                EXPECT_EQ(reachable, hertz);
            } else {
                EXPECT_NEAR(reachable, hertz * 2.0, 0.01) << hertz;
            }
            const SpeechPitchSetting setting = SpeechPitchFor(hertz);
            EXPECT_NEAR(PitchOfSetting(setting.voice, setting.setting), reachable, reachable * 0.02)
                << hertz;
        }
    EXPECT_NEAR(ReachablePitch(20), 80.0, 0.01);
    EXPECT_NEAR(ReachablePitch(700), 175.0, 0.01);
    EXPECT_EQ(SpeechPitchFor(110).voice, LowSpeechVoice);
    EXPECT_EQ(SpeechPitchFor(220).voice, HighSpeechVoice);
}

TEST_F(SpeechSounds, NotesSoundWithinFivePercentOfTheirPitch) {
    for (const char* note : {"\\NTA1", "\\NTD2", "\\NTA2", "\\NTD#3", "\\NTA3", "\\NTB3"}) {
        const int hertz = NotePitch(FindCode(note));
        SCOPED_TRACE(std::string(note) + " = " + std::to_string(hertz) + " Hz");
        SpeechSound vowel = Sound("AW", 3.0);
        vowel.pitch = hertz;
        vowel.bend = 0;
        const PcmSamples pcm = Render({vowel});
        // All but the first and last tenth, where the vowel meets its context.
        const auto middle =
            std::span<const std::int16_t>(pcm).subspan(pcm.size() / 10, pcm.size() * 8 / 10);
        EXPECT_NEAR(PcmMedianPitch(middle, PcmSampleRate), hertz, hertz * 0.05);
    }
}

TEST_F(SpeechSounds, APitchByteZeroKeepsThePitchAsItWas) {
    SpeechRenderer renderer(SpeechEngine::Shared());
    SpeechSound vowel = Sound("AW", 3.0);
    vowel.bend = 0;
    vowel.pitch = 220;
    (void)renderer.Render(std::span(&vowel, 1));
    vowel.pitch = 0;
    const PcmSamples pcm = renderer.Render(std::span(&vowel, 1));
    const auto middle = std::span<const std::int16_t>(pcm).subspan(pcm.size() / 4, pcm.size() / 2);
    EXPECT_NEAR(PcmMedianPitch(middle, PcmSampleRate), 220.0, 11.0);
    EXPECT_EQ(renderer.Pitch(), 220);
}

TEST_F(SpeechSounds, BendMovesThePitchAlongTheIntonationAndZeroHoldsItFlat) {
    // A statement's pitch falls towards its end, the further the more bend there is; without
    // bend the word stays on the pitch byte throughout.
    auto pitchAtEnd = [](int bend) {
        std::vector<SpeechSound> run = Sounds({"HE", "AY", "LE", "OWWW", "MM", "AW"}, 1.5);
        for (SpeechSound& sound : run)
            sound.bend = bend;
        run[0].pitch = 100;
        const PcmSamples pcm = Render(run);
        return PcmMedianPitch(SpanOf(pcm, run, 5), PcmSampleRate);
    };
    const double flat = pitchAtEnd(0);
    const double some = pitchAtEnd(5);
    const double most = pitchAtEnd(15);
    EXPECT_NEAR(flat, 100.0, 5.0);
    EXPECT_LT(some, flat * 0.97);
    EXPECT_LT(most, some * 0.95);
}

// --- Every sound heard -----------------------------------------------------------------------

TEST_F(SpeechSounds, EveryAllophoneAndDiphthongIsAudibleAlone) {
    for (const SpeechSoundRow& row : SpeechSoundRows) {
        const std::vector<SpeechSound> run = Sounds({std::string(row.name)});
        const PcmSamples pcm = Render(run);
        ASSERT_EQ(pcm.size(), run[0].samples) << row.name;
        EXPECT_GE(PcmRms(pcm), Audible) << row.name;
    }
}

TEST_F(SpeechSounds, EveryAllophoneAndDiphthongIsAudibleInsideAWord) {
    for (const SpeechSoundRow& row : SpeechSoundRows) {
        // A vowel between consonants, a consonant between vowels: "\HE \IY \TT", "\AY \BE \AY".
        const int code = CodeOf(std::string(row.name));
        const bool vowel = code <= 139 || (code >= 149 && code <= 164); // RR (148) is a consonant
        const std::vector<SpeechSound> run = vowel ? Sounds({"HE", std::string(row.name), "TT"})
                                                   : Sounds({"AY", std::string(row.name), "AY"});
        const PcmSamples pcm = Render(run);
        ASSERT_EQ(pcm.size(), run[0].samples + run[1].samples + run[2].samples) << row.name;
        EXPECT_GE(PcmRms(SpanOf(pcm, run, 1)), Audible) << row.name;
    }
}

// --- Length and loudness ---------------------------------------------------------------------

TEST_F(SpeechSounds, ASoundIsHeardLongerWhenPlayedSlowerAndShorterWhenFaster) {
    // SLOW plays the next sound at twice its length, FAST at two thirds. The word is said on one
    // pitch (bend 0), so that its pitch can be compared.
    auto word = [] {
        std::vector<SpeechSound> run = Sounds({"HE", "EH", "LE", "OWWW"});
        for (SpeechSound& sound : run)
            sound.bend = 0;
        return run;
    };
    struct Case {
        const char* name;
        double scale;
    };
    const PcmSamples plain = Render(word());
    const double plainPitch = PcmPitch(SpanOf(plain, word(), 3), PcmSampleRate);
    ASSERT_GT(plainPitch, 0);
    for (const Case c : {Case{"SLOW", 2.0}, Case{"FAST", 2.0 / 3.0}}) {
        SCOPED_TRACE(c.name);
        for (std::size_t index : {1u, 3u}) {
            std::vector<SpeechSound> run = word();
            run[index].samples =
                static_cast<std::size_t>(static_cast<double>(run[index].samples) * c.scale);
            const PcmSamples pcm = Render(run);
            const double heard = static_cast<double>(HeardLength(SpanOf(pcm, run, index)));
            const double heardPlain =
                static_cast<double>(HeardLength(SpanOf(plain, word(), index)));
            EXPECT_NEAR(heard / heardPlain, c.scale, 0.15 * c.scale) << index;
            // Made longer or shorter, not played faster or slower: the pitch stays.
            EXPECT_NEAR(PcmPitch(SpanOf(pcm, run, 3), PcmSampleRate), plainPitch,
                        plainPitch * 0.05);
        }
    }
}

TEST_F(SpeechSounds, VolumeZeroIsSilentAndALowerVolumeQuieter) {
    const std::vector<std::string> word = {"SE", "AY", "NGE"};
    auto rmsAt = [&](double level) {
        std::vector<SpeechSound> run = Sounds(word);
        for (SpeechSound& sound : run)
            sound.level = level;
        return PcmRms(Render(run));
    };
    EXPECT_EQ(rmsAt(LevelOfVolume(0)), 0.0);
    double previous = 0;
    for (int volume : {32, 64, 96, 127}) {
        const double rms = rmsAt(LevelOfVolume(volume));
        EXPECT_GT(rms, previous * 1.2) << volume;
        previous = rms;
    }
    // A level that is no number is silence, one above full is full (espeak-ng varies a little
    // from one call to the next).
    EXPECT_EQ(rmsAt(std::nan("")), 0.0);
    EXPECT_NEAR(rmsAt(5.0), rmsAt(1.0), rmsAt(1.0) * 0.03);
}

TEST_F(SpeechSounds, ACodeWithoutSpeechIsSilenceOfItsSpanAndTheOthersStillSound) {
    std::vector<SpeechSound> run = Sounds({"SE", "AY", "AY", "TT"});
    run[2].code = 220; // a beep is no speech sound
    const PcmSamples pcm = Render(run);
    ASSERT_EQ(pcm.size(), run[0].samples + run[1].samples + run[2].samples + run[3].samples);
    EXPECT_EQ(PcmRms(SpanOf(pcm, run, 2)), 0.0);
    for (std::size_t index : {0u, 1u, 3u})
        EXPECT_GE(PcmRms(SpanOf(pcm, run, index)), Audible) << index;
}

TEST_F(SpeechSounds, ARunAsLongAsAPhraseKeepsEverySpanAndEverySound) {
    // Longer than one call to espeak-ng takes: the seams between calls lose nothing.
    std::vector<std::string> phrase;
    for (int i = 0; i < 12; ++i)
        for (const char* sound : {"HE", "EH", "LE", "OWWW", "WW", "AXRR", "LE", "DE"})
            phrase.push_back(sound);
    const std::vector<SpeechSound> run = Sounds(phrase);
    const PcmSamples pcm = Render(run);
    std::size_t total = 0;
    for (const SpeechSound& sound : run)
        total += sound.samples;
    ASSERT_EQ(pcm.size(), total);
    for (std::size_t i = 0; i < run.size(); ++i)
        EXPECT_GE(PcmRms(SpanOf(pcm, run, i)), Audible) << i << " " << phrase[i];
}

TEST_F(SpeechSounds, ARunIsSaidTheSameWhateverWasSaidBeforeIt) {
    // espeak-ng's wave generator carries state from one text to the next; a sound of the
    // chip must not: the live chip and wav, or a phrase said twice, give the same samples.
    const std::vector<SpeechSound> run = Sounds({"HE", "EH", "LE", "OWWW", "WW", "AXRR"});
    const PcmSamples first = Render(run);
    (void)Render(Sounds({"SE", "AY", "TT", "KE", "AY", "TT", "SO", "IY", "MM"}));
    const PcmSamples again = Render(run);
    ASSERT_EQ(again.size(), first.size());
#ifndef TELLOMAT_UNDER_SANITIZERS
    // (Under AddressSanitizer espeak-ng says every text in this process.)
    EXPECT_TRUE(again == first);
#endif
}

} // namespace
