// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// A figure measured several times: its median and the lowest and highest run, so that one
// disturbed run neither hides nor makes the result.
struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
    std::size_t runs = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back(), values.size()};
}

// "label  median 12.34 ms (11.90 to 13.02, 7 runs)", the label padded to `width`.
inline void PrintSpread(const std::string& label, const Spread& spread, const char* unit,
                        int width = 52, int decimals = 2) {
    std::printf("  %-*s median %.*f %s (%.*f to %.*f, %zu runs)\n", width, label.c_str(), decimals,
                spread.median, unit, decimals, spread.low, decimals, spread.high, spread.runs);
}

// The wall time of `work` alone, in milliseconds.
template <typename Work> double TimeMilliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

inline double MillisecondsOf(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}
