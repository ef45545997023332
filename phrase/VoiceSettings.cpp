// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/VoiceSettings.h"

// Joins each voice setting's code with its value into one string of eight characters, where a zero
// byte counts like any other.
std::string VoiceControlPrefix(int volume, int speed, int pitch, int bend) {
    using enum VoiceSettingIndex;
    return {CodeByte(VoiceSettingOf(Volume).code), CodeByte(volume),
            CodeByte(VoiceSettingOf(Speed).code),  CodeByte(speed),
            CodeByte(VoiceSettingOf(Pitch).code),  CodeByte(pitch),
            CodeByte(VoiceSettingOf(Bend).code),   CodeByte(bend)};
}
