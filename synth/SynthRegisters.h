// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The chip's synthesizer registers that the synth window writes, one register write per
// change, with the names the window shows beside their controls. Registers 9 and 10 are
// never written. A value is written as the one whole number it is: a frequency up to 3999 is
// neither scaled nor split into bytes.

inline constexpr int EnvelopeFrequencyRegister = 0;
inline constexpr int DistortionRegister = 6;
inline constexpr int MasterVolumeRegister = 7;
inline constexpr int EnvelopeControlRegister = 8;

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

struct SynthRegister {
    int number;
    std::string_view name;
    int maximum; // the largest value the window writes; every register's smallest is 0
};

inline constexpr std::array<SynthRegister, 14> SynthRegisters{{
    {EnvelopeFrequencyRegister, "Envelope Frequency", 255},
    {FrequencyRegister(1), "Oscillator #1 Frequency", 3999},
    {FrequencyRegister(2), "Oscillator #2 Frequency", 3999},
    {FrequencyRegister(3), "Oscillator #3 Frequency", 3999},
    {FrequencyRegister(4), "Oscillator #4 Frequency", 3999},
    {FrequencyRegister(5), "Oscillator #5 Frequency", 3999},
    {DistortionRegister, "Distortion", 255},
    {MasterVolumeRegister, "Master Volume", 127},
    {EnvelopeControlRegister, "Envelope Control", 195},
    {VolumeRegister(1), "Oscillator #1 Volume", 31},
    {VolumeRegister(2), "Oscillator #2 Volume", 31},
    {VolumeRegister(3), "Oscillator #3 Volume", 31},
    {VolumeRegister(4), "Oscillator #4 Volume", 31},
    {VolumeRegister(5), "Oscillator #5 Volume", 31},
}};

// The register's name; empty for a register the window never writes.
[[nodiscard]] std::string_view SynthRegisterName(int number);
