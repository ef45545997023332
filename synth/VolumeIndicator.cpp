// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/VolumeIndicator.h"

// Grades the sum from the top down: 20 + 20 + 21 = 61 passes the red test by and gives yellow.
IndicatorLevel VolumeIndicatorFor(int volume1, int volume2, int volume3) {
    const int sum = volume1 + volume2 + volume3;
    if (sum > 63)
        return IndicatorLevel::Red;
    if (sum >= 60)
        return IndicatorLevel::Yellow;
    return IndicatorLevel::Normal;
}
