#include "synth/VolumeIndicator.h"

VolumeIndicator VolumeIndicatorFor(int volume1, int volume2, int volume3) {
    const int sum = volume1 + volume2 + volume3;
    if (sum > 63)
        return VolumeIndicator::Red;
    if (sum >= 60)
        return VolumeIndicator::Yellow;
    return VolumeIndicator::Normal;
}
