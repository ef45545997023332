// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Measurements on 16-bit samples, for tests and benchmarks that judge sound by its samples.

// The root mean square of the samples as a share of full scale; 0 for none.
inline double PcmRms(std::span<const std::int16_t> pcm) {
    double sum = 0;
    for (std::int16_t sample : pcm)
        sum += (sample / 32767.0) * (sample / 32767.0);
    return pcm.empty() ? 0 : std::sqrt(sum / static_cast<double>(pcm.size()));
}

// The fundamental frequency in hertz of a voiced stretch of samples, between 40 and 400 Hz,
// by normalised autocorrelation: the shortest lag whose correlation is near the best one (so
// that twice the period, which correlates as well, is not taken for it), refined between its
// neighbours by a parabola. 0 when nothing in the range repeats.
inline double PcmPitch(std::span<const std::int16_t> pcm, int sampleRate) {
    const int shortest = sampleRate / 400;
    const int longest = sampleRate / 40;
    const int count = static_cast<int>(pcm.size());
    if (count < 2 * longest)
        return 0;
    const int window = count - longest;
    auto correlation = [&](int lag) {
        double sum = 0, first = 0, second = 0;
        for (int i = 0; i < window; ++i) {
            const double a = pcm[static_cast<std::size_t>(i)];
            const double b = pcm[static_cast<std::size_t>(i + lag)];
            sum += a * b;
            first += a * a;
            second += b * b;
        }
        return first > 0 && second > 0 ? sum / std::sqrt(first * second) : 0.0;
    };
    std::vector<double> r(static_cast<std::size_t>(longest + 1), 0.0);
    double best = 0;
    for (int lag = shortest - 1; lag <= longest; ++lag) {
        r[static_cast<std::size_t>(lag)] = correlation(lag);
        if (lag >= shortest && lag <= longest)
            best = std::max(best, r[static_cast<std::size_t>(lag)]);
    }
    if (best < 0.5)
        return 0;
    for (int lag = shortest; lag <= longest; ++lag) {
        const double here = r[static_cast<std::size_t>(lag)];
        const double before = r[static_cast<std::size_t>(lag - 1)];
        // The longest lag is taken as a peak when it still rises: a longer one is out of range.
        const double after = lag < longest ? r[static_cast<std::size_t>(lag + 1)] : here;
        if (here >= 0.9 * best && here >= before && here >= after) {
            const double bend = before - 2 * here + after;
            const double shift = bend < 0 ? 0.5 * (before - after) / bend : 0.0;
            return sampleRate / (lag + shift);
        }
    }
    return 0;
}

// The median of the fundamentals of 110 ms windows every 55 ms, over those that repeat clearly
// enough to give one (a voice wavers, and a low one at times repeats too loosely to measure);
// 0 when fewer than two do.
inline double PcmMedianPitch(std::span<const std::int16_t> pcm, int sampleRate) {
    const std::size_t window = static_cast<std::size_t>(sampleRate) * 11 / 100;
    std::vector<double> pitches;
    for (std::size_t start = 0; start + window <= pcm.size(); start += window / 2) {
        if (const double hertz = PcmPitch(pcm.subspan(start, window), sampleRate); hertz > 0)
            pitches.push_back(hertz);
    }
    if (pitches.size() < 2)
        return 0;
    std::sort(pitches.begin(), pitches.end());
    return pitches[pitches.size() / 2];
}

// The strength of one frequency in the samples (the Goertzel filter), as a share of full scale
// of a sine at that frequency.
inline double PcmStrength(std::span<const std::int16_t> pcm, double hertz, int sampleRate) {
    const double w = 2 * 3.14159265358979323846 * hertz / sampleRate;
    const double c = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (std::int16_t sample : pcm) {
        const double s0 = sample / 32767.0 + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return pcm.empty() ? 0 : 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(pcm.size());
}
