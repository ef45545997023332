// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/EventCaptions.h"

std::string EventRowCaption(int row) {
    if (row == InputEventCount)
        return "Power up & Reset";
    // Each input has two events, going high and going low.
    return "Input #" + std::to_string(row / 2) + (row % 2 == 0 ? " - Goes High" : " - Goes Low");
}
