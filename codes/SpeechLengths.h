// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/SpeechSounds.h"

#include <chrono>

// The length of speech code `code` at the default speed, before the speed setting and the
// modifiers change it (chipfacts/SpeechSounds.h); zero for a code that is no speech sound.
[[nodiscard]] std::chrono::milliseconds SpeechLength(int code);
