// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/SynthRegisterMap.h"

#include <array>
#include <string_view>

// The chip's synthesizer registers that the synth window writes, one register write per
// change, with the names the window shows beside their controls. Their numbers and maxima are
// the chip's (chipfacts/SynthRegisterMap.h).

struct SynthRegister {
    int number;
    std::string_view name;
    int maximum; // the largest value the window writes; every register's smallest is 0
};

inline constexpr std::array<SynthRegister, 14> SynthRegisters{{
    {EnvelopeFrequencyRegister, "Envelope Frequency", HighestEnvelopeFrequency},
    {FrequencyRegister(1), "Oscillator #1 Frequency", HighestFrequency},
    {FrequencyRegister(2), "Oscillator #2 Frequency", HighestFrequency},
    {FrequencyRegister(3), "Oscillator #3 Frequency", HighestFrequency},
    {FrequencyRegister(4), "Oscillator #4 Frequency", HighestFrequency},
    {FrequencyRegister(5), "Oscillator #5 Frequency", HighestFrequency},
    {DistortionRegister, "Distortion", HighestDistortion},
    {MasterVolumeRegister, "Master Volume", HighestMasterVolume},
    {EnvelopeControlRegister, "Envelope Control", HighestEnvelopeControl},
    {VolumeRegister(1), "Oscillator #1 Volume", HighestVolume},
    {VolumeRegister(2), "Oscillator #2 Volume", HighestVolume},
    {VolumeRegister(3), "Oscillator #3 Volume", HighestVolume},
    {VolumeRegister(4), "Oscillator #4 Volume", HighestVolume},
    {VolumeRegister(5), "Oscillator #5 Volume", HighestVolume},
}};

// The register's name; empty for a register the window never writes.
[[nodiscard]] std::string_view SynthRegisterName(int number);
