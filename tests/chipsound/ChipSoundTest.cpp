// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/EffectSound.h"
#include "chipsound/OscillatorBank.h"
#include "synth/SynthRegisters.h"
#include "tests/support/PcmMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

// Checks synthesized sound by measuring the samples produced, not by comparing them with stored
// recordings. Effects come from RenderEffect, which is given a code, a length in samples and a
// level. The oscillator bank is driven by register writes and then played. Strength asks how much
// of one frequency a stretch holds and Rms how loud it is overall, and most bounds are set on
// these two. A bank keeps its registers and its place in time between calls, so the order of
// writes and plays matters in its tests.
double Strength(const PcmSamples& pcm, double hertz) {
    return PcmStrength(pcm, hertz, PcmSampleRate);
}

double Rms(const PcmSamples& pcm) {
    return PcmRms(pcm);
}

constexpr std::size_t Tenth = PcmSampleRate / 10;

TEST(TouchTones, EachHoldsItsTwoTelephoneFrequenciesAndNoOtherRowOrColumn) {
    const double rows[] = {697, 770, 852, 941};
    const double columns[] = {1209, 1336, 1477};
    // D0 to D9 are the digits, D10 the star, D11 the hash: row and column on the keypad.
    const int rowOf[] = {3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
    const int columnOf[] = {1, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 2};
    for (int digit = 0; digit < 12; ++digit) {
        SCOPED_TRACE("D" + std::to_string(digit));
        const PcmSamples pcm = RenderEffect(240 + digit, Tenth, 1.0);
        for (int r = 0; r < 4; ++r)
            if (r == rowOf[digit])
                EXPECT_GT(Strength(pcm, rows[r]), 0.3);
            else
                EXPECT_LT(Strength(pcm, rows[r]), 0.05);
        for (int c = 0; c < 3; ++c)
            if (c == columnOf[digit])
                EXPECT_GT(Strength(pcm, columns[c]), 0.3);
            else
                EXPECT_LT(Strength(pcm, columns[c]), 0.05);
    }
}

TEST(SoundEffects, AreAudibleAndNoTwoOfAGroupAlike) {
    struct Group {
        const char* name;
        int first;
        int count;
    };
    for (const Group group :
         {Group{"robot", 200, 10}, Group{"alarm", 210, 10}, Group{"beep", 220, 10},
          Group{"biological", 230, 10}, Group{"touch tone", 240, 12}, Group{"odd", 252, 3}}) {
        SCOPED_TRACE(group.name);
        // A fresh set for each group, so effects of different groups may coincide. Vectors compare
        // sample by sample, so only an exact duplicate makes insert report false; one differing
        // sample is enough to pass.
        std::set<PcmSamples> seen;
        for (int code = group.first; code < group.first + group.count; ++code) {
            const PcmSamples pcm = RenderEffect(code, PcmSampleRate / 2, 0.8);
            EXPECT_GT(Rms(pcm), 0.01) << code;
            EXPECT_TRUE(seen.insert(pcm).second) << code << " sounds as another of its group";
        }
    }
}

TEST(SoundEffects, ABeepIsASteadyToneAndAnAlarmSweeps) {
    // B0 is one frequency all through: its two halves hold it alike.
    const PcmSamples beep = RenderEffect(220, PcmSampleRate, 1.0);
    // The halves are measured apart because a tone that changed midway could still look strong at
    // 600 Hz over the whole second.
    const PcmSamples first(beep.begin(), beep.begin() + PcmSampleRate / 2);
    const PcmSamples second(beep.begin() + PcmSampleRate / 2, beep.end());
    EXPECT_GT(Strength(first, 600), 0.5);
    EXPECT_GT(Strength(second, 600), 0.5);
    // An alarm's tone moves: no one frequency holds most of it.
    const PcmSamples alarm = RenderEffect(211, PcmSampleRate, 1.0);
    double strongest = 0;
    for (double hertz = 400; hertz < 2000; hertz += 10)
        strongest = std::max(strongest, Strength(alarm, hertz));
    EXPECT_LT(strongest, 0.3);
}

TEST(SoundEffects, LevelScalesTheSoundAndZeroIsSilent) {
    const PcmSamples loud = RenderEffect(252, Tenth, 1.0);
    const PcmSamples soft = RenderEffect(252, Tenth, 0.25);
    // RMS is proportional to amplitude, so level 0.25 against 1.0 must give a ratio of 0.25. Were
    // both renderings silent, 0/0 would be NaN and the check would fail.
    EXPECT_NEAR(Rms(soft) / Rms(loud), 0.25, 0.01);
    EXPECT_EQ(Rms(RenderEffect(205, Tenth, 0.0)), 0.0);
    // Comparing with a zeroed buffer checks the length too: a code that is no effect still yields
    // the samples asked for.
    EXPECT_EQ(RenderEffect(128, Tenth, 1.0), PcmSamples(Tenth, 0)) << "a vowel is no effect";
}

// Takes the bank by reference because playing moves it on: a second call continues where the first
// stopped, which the envelope test relies on. The buffer starts at zero so that it ends up holding
// the bank's output alone.
PcmSamples Play(OscillatorBank& bank, std::size_t count) {
    PcmSamples pcm(count, 0);
    bank.MixInto(pcm.data(), pcm.size());
    return pcm;
}

TEST(OscillatorBank, TonesSoundAtTheirRegistersFrequencies) {
    OscillatorBank bank;
    // Set first so that the volume registers alone decide what is heard below; with the master
    // volume at 0 the strengths would prove nothing.
    bank.WriteRegister(MasterVolumeRegister, 127);
    bank.WriteRegister(FrequencyRegister(1), 440);
    bank.WriteRegister(FrequencyRegister(2), 1000);
    bank.WriteRegister(FrequencyRegister(3), 1500);
    EXPECT_FALSE(bank.Sounding()) << "every volume is still 0";
    bank.WriteRegister(VolumeRegister(1), 31);
    bank.WriteRegister(VolumeRegister(3), 31);
    EXPECT_TRUE(bank.Sounding());
    const PcmSamples pcm = Play(bank, PcmSampleRate / 4);
    EXPECT_GT(Strength(pcm, 440), 0.15);
    EXPECT_GT(Strength(pcm, 1500), 0.15);
    EXPECT_LT(Strength(pcm, 1000), 0.02) << "oscillator 2 has volume 0";
}

TEST(OscillatorBank, MasterVolumeAndShutUpSilenceIt) {
    OscillatorBank bank;
    bank.WriteRegister(FrequencyRegister(4), 3000);
    bank.WriteRegister(VolumeRegister(4), 31);
    EXPECT_EQ(Rms(Play(bank, Tenth)), 0.0) << "the master volume is still 0";
    bank.WriteRegister(MasterVolumeRegister, 127);
    // Kept as the reference for the next check. At 32 of 127 a linear master volume leaves about
    // 0.25 of this, and the bound of 0.4 leaves room for noise varying from one stretch to the
    // next.
    const double full = Rms(Play(bank, Tenth));
    EXPECT_GT(full, 0.05) << "a noise generator sounds";
    bank.WriteRegister(MasterVolumeRegister, 32);
    EXPECT_LT(Rms(Play(bank, Tenth)), full * 0.4);
    // The master volume was last written as 32, which still sounds, so the silence that follows is
    // this call's doing.
    bank.Silence();
    EXPECT_FALSE(bank.Sounding());
    EXPECT_EQ(Rms(Play(bank, Tenth)), 0.0);
}

TEST(OscillatorBank, TheEnvelopeShapesOnlyTheGeneratorsItIsPutOn) {
    // A square envelope at 5 Hz: the first tenth of a second at full level, the next silent.
    OscillatorBank bank;
    bank.WriteRegister(MasterVolumeRegister, 127);
    bank.WriteRegister(FrequencyRegister(1), 500);
    bank.WriteRegister(VolumeRegister(1), 31);
    bank.WriteRegister(EnvelopeFrequencyRegister, 50);
    bank.WriteRegister(EnvelopeControlRegister, 3 + 128); // square, on the noise generators
    // One cycle at 5 Hz lasts 0.2 s, so this play covers the loud half and the next one the silent
    // half. 500 Hz fits 50 whole cycles into each, so an unshaped tone measures alike in both.
    const double unshaped = Rms(Play(bank, Tenth));
    EXPECT_NEAR(Rms(Play(bank, Tenth)), unshaped, 0.01) << "the tones are not enveloped";

    // A new bank, so that its envelope starts at the beginning of a cycle and the two plays again
    // fall on the loud and the silent half.
    OscillatorBank shaped;
    shaped.WriteRegister(MasterVolumeRegister, 127);
    shaped.WriteRegister(FrequencyRegister(1), 500);
    shaped.WriteRegister(VolumeRegister(1), 31);
    shaped.WriteRegister(EnvelopeFrequencyRegister, 50);
    shaped.WriteRegister(EnvelopeControlRegister, 3 + 64); // square, on the tones
    EXPECT_GT(Rms(Play(shaped, Tenth)), 0.1);
    EXPECT_LT(Rms(Play(shaped, Tenth)), 0.01);
}

TEST(OscillatorBank, DistortionDrivesTheMixIntoItsClip) {
    // A quiet tone driven hard grows louder, but never past the level the whole bank reaches
    // undriven: distortion changes the tone's shape, not the synthesizer's top level.
    OscillatorBank clean;
    clean.WriteRegister(MasterVolumeRegister, 127);
    clean.WriteRegister(FrequencyRegister(1), 300);
    clean.WriteRegister(VolumeRegister(1), 4);
    // Copied after the set-up and before anything is played, so the two banks differ in distortion
    // only.
    OscillatorBank driven = clean;
    driven.WriteRegister(DistortionRegister, 255);
    EXPECT_GT(Rms(Play(driven, Tenth)), 3 * Rms(Play(clean, Tenth)));
    // The louder tone pushes harder against the limit than volume 4 did, which makes the bound
    // below a stricter test.
    driven.WriteRegister(VolumeRegister(1), 31);
    // Peaks are checked one by one, since an RMS could hide a few samples over the limit. std::abs
    // works on int here, so even -32768 is measured correctly.
    for (std::int16_t sample : Play(driven, Tenth))
        ASSERT_LE(std::abs(sample), SampleOf(0.9));
}

} // namespace
