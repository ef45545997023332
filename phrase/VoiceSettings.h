// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/VoiceControls.h"

#include <array>
#include <string>

// The four voice settings of the chip that the phrase editor keeps on sliders, each the
// chip's voice control of the same index (chipfacts/VoiceControls.h). Each is sent as its code
// followed by one value byte.
struct VoiceSetting {
    const char* name; // "Volume", also the label's caption
    const char* tooltip;
    int code;         // VolumeCode, SpeedCode, PitchCode, BendCode
    int maximum;      // sliders run from 0 to this
    int defaultValue; // what the window opens with and Reset restores
};

[[nodiscard]] constexpr VoiceSetting SliderOf(VoiceSettingIndex index, const char* name,
                                              const char* tooltip) {
    const VoiceControl& control = VoiceControlOf(index);
    return {name, tooltip, control.code, control.maximum, control.defaultValue};
}

inline constexpr std::array<VoiceSetting, 4> VoiceSettings{{
    SliderOf(VoiceSettingIndex::Volume, "Volume", "Set the Master Volume Level"),
    SliderOf(VoiceSettingIndex::Speed, "Speed", "Set the Play Speed"),
    SliderOf(VoiceSettingIndex::Pitch, "Pitch", "Set the Vocalization Pitch"),
    SliderOf(VoiceSettingIndex::Bend, "Bend", "Set the Frequency Bend"),
}};

[[nodiscard]] constexpr const VoiceSetting& VoiceSettingOf(VoiceSettingIndex setting) {
    return VoiceSettings[PlaceOf(setting)];
}

// The eight codes sent in front of what is played: 20, volume, 21, speed, 22, pitch,
// 23, bend.
[[nodiscard]] std::string VoiceControlPrefix(int volume, int speed, int pitch, int bend);
