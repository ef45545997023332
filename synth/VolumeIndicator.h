#pragma once

// The warning colour of the volume boxes of oscillators 1 to 3, from the sum of their three
// volumes: the chip's tone generators start to overload past 59 together. Oscillators 4 and
// 5 do not count. The indicator only colours; it limits nothing.
enum class VolumeIndicator {
    Normal, // the button-face colour
    Yellow, // sum 60 to 63
    Red,    // sum above 63
};

[[nodiscard]] VolumeIndicator VolumeIndicatorFor(int volume1, int volume2, int volume3);
