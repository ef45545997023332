// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipCodes.h"

#include <array>
#include <cstddef>

// The chip's four voice controls, each sent as its code followed by one value byte: the
// largest value each takes, and the value it starts with and RESET puts back.
struct VoiceControl {
    int code; // VolumeCode, SpeedCode, PitchCode, BendCode
    int maximum;
    int defaultValue;
};

// The four controls, in the order of every table of four kept for them.
enum class VoiceSettingIndex { Volume, Speed, Pitch, Bend };

// Where a control stands in such a table.
[[nodiscard]] constexpr std::size_t PlaceOf(VoiceSettingIndex setting) {
    return static_cast<std::size_t>(setting);
}

inline constexpr std::array<VoiceControl, 4> VoiceControls{{
    {VolumeCode, 127, 96},
    {SpeedCode, 127, 114},
    {PitchCode, 255, 88},
    {BendCode, 15, 5},
}};

[[nodiscard]] constexpr const VoiceControl& VoiceControlOf(VoiceSettingIndex setting) {
    return VoiceControls[PlaceOf(setting)];
}
