// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/SynthRegisterMap.h"
#include "chipsound/SoundPcm.h"

#include <array>
#include <cstdint>

// The chip's synthesizer as the PC plays it, driven by the same register writes the synth
// window sends. Oscillators 1 to 3 are square-wave tones and 4 and 5 noise generators, each
// at the frequency its register holds in hertz (a noise generator draws a new random level
// that many times a second) and at its volume register's 0 to 31. "Enveloped" (bit 64 of the
// envelope control) puts the envelope on the tones, "One Half Enveloped" (bit 128) on the
// noise generators. The envelope is a saw (falling), sine, triangle or square between 1 and 0
// at a tenth of a hertz for each step of the envelope frequency register (0 to 25.5 Hz; at 0
// it holds at 1). Distortion drives the mix by 1 + d/16 into a hard clip at the undriven
// peak, so 0 leaves it clean. The master volume (0 to 127) scales the synthesizer alone, never
// speech. The bank sounds while any oscillator volume and the master volume are above 0.
class OscillatorBank {
  public:
    static constexpr int Oscillators = SynthOscillators;

    // A register write as the chip takes it; registers it has no use for are ignored.
    void WriteRegister(int number, int value);

    // All oscillator volumes to 0, as the synth window's shut-up writes them.
    void Silence();

    [[nodiscard]] bool Sounding() const;

    // The next `count` samples, added to what `out` holds (clipped), so the synthesizer mixes
    // over speech.
    void MixInto(std::int16_t* out, std::size_t count);

  private:
    struct Oscillator {
        int frequency = 0;
        int volume = 0;
        double turns = 0;
        double noiseLevel = 0;
    };
    [[nodiscard]] double Envelope() const;
    double NextNoise();

    std::array<Oscillator, Oscillators> oscillators_{};
    int envelopeFrequency_ = 0;
    int envelopeControl_ = 0;
    int distortion_ = 0;
    int masterVolume_ = 0;
    double envelopeTurns_ = 0;
    std::uint32_t noiseState_ = 0x2545F491u;
};
