// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/VoiceSettings.h"

std::string VoiceControlPrefix(int volume, int speed, int pitch, int bend) {
    return {CodeByte(VoiceSettings[Volume].code), CodeByte(volume),
            CodeByte(VoiceSettings[Speed].code),  CodeByte(speed),
            CodeByte(VoiceSettings[Pitch].code),  CodeByte(pitch),
            CodeByte(VoiceSettings[Bend].code),   CodeByte(bend)};
}
