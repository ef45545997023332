// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/IndicatorLevel.h"

// The warning colour of the volume boxes of oscillators 1 to 3, from the sum of their three
// volumes: the chip's tone generators start to overload past 59 together, yellow for a sum
// of 60 to 63, red above. Oscillators 4 and 5 do not count. The indicator only colours; it
// limits nothing.
[[nodiscard]] IndicatorLevel VolumeIndicatorFor(int volume1, int volume2, int volume3);
