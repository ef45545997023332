// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codes/CodeNumbers.h"

#include <array>
#include <string>

// The four voice settings of the chip that the phrase editor keeps on sliders. Each is
// sent as its code followed by one value byte.
struct VoiceSetting {
    const char* name; // "Volume", also the label's caption
    const char* tooltip;
    int code;         // VolumeCode, SpeedCode, PitchCode, BendCode
    int maximum;      // sliders run from 0 to this
    int defaultValue; // what the window opens with and Reset restores
};

enum VoiceSettingIndex { Volume, Speed, Pitch, Bend };

inline constexpr std::array<VoiceSetting, 4> VoiceSettings{{
    {"Volume", "Set the Master Volume Level", VolumeCode, 127, 96},
    {"Speed", "Set the Play Speed", SpeedCode, 127, 114},
    {"Pitch", "Set the Vocalization Pitch", PitchCode, 255, 88},
    {"Bend", "Set the Frequency Bend", BendCode, 15, 5},
}};

// The eight codes sent in front of what is played: 20, volume, 21, speed, 22, pitch,
// 23, bend.
[[nodiscard]] std::string VoiceControlPrefix(int volume, int speed, int pitch, int bend);
