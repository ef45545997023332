// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chip's synthesizer registers by number, and the largest value each is written. Registers
// 9 and 10 are never written. A value is written as the one whole number it is: a frequency up
// to HighestFrequency is neither scaled nor split into bytes.

inline constexpr int EnvelopeFrequencyRegister = 0;
inline constexpr int DistortionRegister = 6;
inline constexpr int MasterVolumeRegister = 7;
inline constexpr int EnvelopeControlRegister = 8;

inline constexpr int SynthOscillators = 5;

// Oscillators 1 to 5; oscillator 0 stands for the envelope frequency.
[[nodiscard]] constexpr int FrequencyRegister(int oscillator) {
    return oscillator;
}
[[nodiscard]] constexpr int VolumeRegister(int oscillator) {
    return oscillator + 10;
}
// The two level sliders: 0 is the distortion, 1 the master volume.
[[nodiscard]] constexpr int LevelRegister(int level) {
    return level + 6;
}

inline constexpr int HighestFrequency = 3999;
inline constexpr int HighestVolume = 31; // an oscillator's
inline constexpr int HighestMasterVolume = 127;
inline constexpr int HighestEnvelopeFrequency = 255;
inline constexpr int HighestDistortion = 255;

// The envelope control register: the envelope's type in its lowest bits, and a bit each for
// enveloping the tones and the noise.
inline constexpr int EnvelopeTypeBits = 3;
inline constexpr int EnvelopedTones = 64;
inline constexpr int EnvelopedNoise = 128;
inline constexpr int HighestEnvelopeControl = EnvelopedTones + EnvelopedNoise + EnvelopeTypeBits;
