// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/SampleRate.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// The virtual chip's sound as the PC plays it: 16-bit signed mono samples at PcmSampleRate.

using PcmSamples = std::vector<std::int16_t>;

// How many samples a span of chip time fills, rounded down.
[[nodiscard]] constexpr std::size_t SamplesFor(std::chrono::microseconds span) {
    return span.count() <= 0 ? 0
                             : static_cast<std::size_t>(span.count() * PcmSampleRate / 1'000'000);
}

// A level from -1 to 1 of full scale as a sample, clipped.
[[nodiscard]] std::int16_t SampleOf(double level);
