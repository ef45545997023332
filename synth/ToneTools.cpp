// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/ToneTools.h"

#include "text/NumberReading.h"

#include <cmath>

// Scales and snaps tone values, rounding to a whole number before capping.
int AdjustedTone(int base, int adjust, int cap) {
    const long long scaled = RoundHalfEven(static_cast<double>(base) * adjust / 100.0);
    return static_cast<int>(CappedAt(scaled, cap));
}

std::optional<double> HarmonicBase(std::string_view text) {
    const std::optional<double> h = ReadNumberAlone(text);
    // Holds for a NaN too, which a test for <= 0 would let through.
    if (!h || !(*h > 0))
        return std::nullopt;
    return h;
}

int Harmonised(int frequency, double h) {
    // Adding h / 2 before the floor picks the nearest multiple: 250 with h 100 gives floor(300 /
    // 100) * 100 = 300.
    const double multiple = std::floor((frequency + h / 2) / h) * h;
    const long long whole = RoundHalfEven(multiple);
    return static_cast<int>(CappedAt(whole, HighestFrequency));
}
