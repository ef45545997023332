// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/SynthRegisterMap.h"

#include <optional>
#include <string_view>

// The tone tools of the synth window, acting on oscillators 1 to 3.

// A value capped at a maximum: the value when it is not greater than the cap, otherwise the
// cap, so the smaller of the two.
[[nodiscard]] constexpr long long CappedAt(long long value, long long cap) {
    return value > cap ? cap : value;
}

// "Freq Adj" and "Volume Adj": the base (the value when the tool was last re-based) scaled
// to `adjust` percent (0 to 200), rounded halves to even, capped at `cap`.
[[nodiscard]] int AdjustedTone(int base, int adjust, int cap);

// The "H-Freq:" text as Harmonise takes it: a number filling the text (blanks around it
// aside) and above 0; nothing otherwise, and then Harmonise does nothing.
[[nodiscard]] std::optional<double> HarmonicBase(std::string_view text);

// Harmonise: the frequency moved to the nearest whole multiple of h, a frequency half-way
// between two going up; rounded halves to even when h has a fraction; capped at HighestFrequency.
[[nodiscard]] int Harmonised(int frequency, double h);
