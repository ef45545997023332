// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A three-level warning shown as a box's background: the button-face colour while all is
// well, yellow as a warning, red past the limit.
enum class IndicatorLevel {
    Normal, // the button-face colour
    Yellow,
    Red,
};
