// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/SoundPcm.h"

#include <algorithm>
#include <cmath>

// Clamping before scaling keeps the rounded result within -32767 to 32767.
std::int16_t SampleOf(double level) {
    return static_cast<std::int16_t>(std::lround(std::clamp(level, -1.0, 1.0) * 32767.0));
}
