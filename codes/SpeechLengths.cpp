// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/SpeechLengths.h"

// Takes the length from the code's sound row, with a missing row counting as zero.
std::chrono::milliseconds SpeechLength(int code) {
    const SpeechSoundRow* sound = SpeechSoundRowOfCode(code);
    return std::chrono::milliseconds(sound == nullptr ? 0 : sound->milliseconds);
}
