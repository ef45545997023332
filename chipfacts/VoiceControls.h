// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipCodes.h"

#include <array>

// The chip's four voice controls, each sent as its code followed by one value byte: the
// largest value each takes, and the value it starts with and RESET puts back.
struct VoiceControl {
    int code; // VolumeCode, SpeedCode, PitchCode, BendCode
    int maximum;
    int defaultValue;
};

enum VoiceSettingIndex { Volume, Speed, Pitch, Bend };

inline constexpr std::array<VoiceControl, 4> VoiceControls{{
    {VolumeCode, 127, 96},
    {SpeedCode, 127, 114},
    {PitchCode, 255, 88},
    {BendCode, 15, 5},
}};
