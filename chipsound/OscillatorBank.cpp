// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/OscillatorBank.h"

#include "chipfacts/SynthRegisterMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The five oscillators at full volume and full master volume reach this share of full scale
// together, so the bank alone never clips before its distortion.
constexpr double OscillatorShare = 0.9 / OscillatorBank::Oscillators;

// Moves the phase on by one sample and returns 1 when it passed a whole turn, else 0. The floor
// keeps the phase below 1 even when a high frequency crosses several turns in one sample, which
// still counts as one wrap.
double Advanced(double& turns, double hertz) {
    turns += hertz / PcmSampleRate;
    const bool wrapped = turns >= 1.0;
    turns -= std::floor(turns);
    return wrapped ? 1.0 : 0.0;
}

} // namespace

void OscillatorBank::WriteRegister(int number, int value) {
    // Values are brought into range here, because the mixing relies on it: a volume above its
    // highest would push an oscillator beyond its share of the peak, and a negative frequency
    // would run the phase backwards, where no wrap is seen.
    for (int n = 1; n <= Oscillators; ++n) {
        if (number == FrequencyRegister(n))
            oscillators_[static_cast<std::size_t>(n - 1)].frequency = std::max(0, value);
        if (number == VolumeRegister(n))
            oscillators_[static_cast<std::size_t>(n - 1)].volume =
                std::clamp(value, 0, HighestVolume);
    }
    if (number == EnvelopeFrequencyRegister)
        envelopeFrequency_ = std::clamp(value, 0, HighestEnvelopeFrequency);
    else if (number == EnvelopeControlRegister)
        envelopeControl_ = value & 0xFF;
    else if (number == DistortionRegister)
        distortion_ = std::clamp(value, 0, HighestDistortion);
    else if (number == MasterVolumeRegister)
        masterVolume_ = std::clamp(value, 0, HighestMasterVolume);
}

// Frequencies, phases and the master volume stay as they are, so a later volume write is enough to
// make an oscillator sound again.
void OscillatorBank::Silence() {
    for (Oscillator& oscillator : oscillators_)
        oscillator.volume = 0;
}

bool OscillatorBank::Sounding() const {
    return masterVolume_ > 0 && std::any_of(oscillators_.begin(), oscillators_.end(),
                                            [](const Oscillator& o) { return o.volume > 0; });
}

double OscillatorBank::Envelope() const {
    const double t = envelopeTurns_;
    // Each shape starts at 1 when the phase is 0.
    switch (envelopeControl_ & EnvelopeTypeBits) {
    case 0: // saw: falls from 1 to 0, then starts again
        return 1.0 - t;
    case 1: // sine
        return (1.0 + std::cos(2 * std::numbers::pi * t)) / 2;
    case 2: // triangle
        return t < 0.5 ? 1.0 - 2 * t : 2 * t - 1.0;
    default: // square
        return t < 0.5 ? 1.0 : 0.0;
    }
}

// A xorshift step never turns a state other than 0 into 0, so the non-zero start value keeps the
// noise going. The division maps the 32-bit range onto -1 to 1.
double OscillatorBank::NextNoise() {
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<double>(noiseState_) / 2147483647.5 - 1.0;
}

void OscillatorBank::MixInto(std::int16_t* out, std::size_t count) {
    // While nothing sounds, the output is left untouched and the phases, envelope and noise stand
    // still until the next audible call.
    if (!Sounding())
        return;
    const double master = static_cast<double>(masterVolume_) / HighestMasterVolume;
    const double drive = 1.0 + distortion_ / 16.0;
    const double peak = OscillatorShare * Oscillators;
    for (std::size_t i = 0; i < count; ++i) {
        const double envelope = Envelope();
        double mix = 0;
        for (int n = 0; n < Oscillators; ++n) {
            Oscillator& o = oscillators_[static_cast<std::size_t>(n)];
            const bool tone = n < 3;
            double level;
            if (tone) {
                Advanced(o.turns, o.frequency);
                level = o.turns < 0.5 ? 1.0 : -1.0;
            } else {
                // The level is held between wraps, so the frequency sets how often the noise
                // changes.
                if (Advanced(o.turns, o.frequency) > 0)
                    o.noiseLevel = NextNoise();
                level = o.noiseLevel;
            }
            const bool enveloped =
                (envelopeControl_ & (tone ? EnvelopedTones : EnvelopedNoise)) != 0;
            const double volume = static_cast<double>(o.volume) / HighestVolume;
            mix += level * volume * OscillatorShare * (enveloped ? envelope : 1.0);
        }
        // The master volume comes after the clip, so turning it down does not change the
        // distortion. With distortion 16 the drive is 2: a mix of 0.6 becomes 1.2 and is cut to
        // 0.9.
        mix = std::clamp(mix * drive, -peak, peak) * master;
        out[i] = SampleOf(out[i] / 32767.0 + mix);
        Advanced(envelopeTurns_, envelopeFrequency_ / 10.0);
    }
}
