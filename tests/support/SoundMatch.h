// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// How what a sound server's sink received compares with what the program made of the same
// thing (a WAV of it): both as 16-bit mono samples at one rate. The envelope is the RMS of
// 10 ms windows taken at 1 ms steps; the sink's samples are matched at the offset where the
// envelopes correlate best, and lengths are measured on it to the millisecond.
struct SoundMatch {
    double made = 0;            // seconds that sound in what was made
    double heard = 0;           // seconds that sound at the sink
    double correlation = 0;     // of the envelopes at the best offset
    int gaps = 0;               // 10 ms windows 40 dB below the phrase's level where it sounds
    std::vector<double> gapsAt; // where, in seconds into what was made
    std::size_t firstHeard = 0; // samples into the recording where the sound begins
    std::size_t lastHeard = 0;  // and where its last sounding window ends
};

namespace sound_match {

inline double Rms(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t count) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = from; i < from + count && i < pcm.size(); ++i, ++n)
        sum += static_cast<double>(pcm[i]) * pcm[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

// The envelope at `step` samples, each point the RMS of the `window` samples from it.
inline std::vector<double> Envelope(const std::vector<std::int16_t>& pcm, std::size_t window,
                                    std::size_t step) {
    std::vector<double> envelope;
    for (std::size_t at = 0; at + window <= pcm.size(); at += step)
        envelope.push_back(Rms(pcm, at, window));
    return envelope;
}

inline double Correlation(const std::vector<double>& a, std::size_t aFrom,
                          const std::vector<double>& b, std::size_t bFrom, std::size_t count) {
    double sa = 0, sb = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sa += a[aFrom + i];
        sb += b[bFrom + i];
    }
    const double ma = sa / static_cast<double>(count), mb = sb / static_cast<double>(count);
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = a[aFrom + i] - ma, y = b[bFrom + i] - mb;
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The first and one past the last window of `envelope` above `level`.
inline std::optional<std::pair<std::size_t, std::size_t>>
Sounding(const std::vector<double>& envelope, double level) {
    std::optional<std::pair<std::size_t, std::size_t>> span;
    for (std::size_t i = 0; i < envelope.size(); ++i)
        if (envelope[i] > level) {
            if (!span)
                span = std::pair{i, i + 1};
            span->second = i + 1;
        }
    return span;
}

} // namespace sound_match

inline SoundMatch MatchSound(const std::vector<std::int16_t>& heard,
                             const std::vector<std::int16_t>& sound, int sampleRate) {
    using namespace sound_match;
    const std::size_t window = static_cast<std::size_t>(sampleRate) / 100;
    const std::size_t step = static_cast<std::size_t>(sampleRate) / 1000;
    const std::size_t margin = 50; // ms
    SoundMatch match;
    // Silence before and after what was made, as there is at the sink: a sound that starts
    // at its first sample (a beep) is judged by its onset too.
    std::vector<std::int16_t> made(margin * step, 0);
    made.insert(made.end(), sound.begin(), sound.end());
    made.resize(made.size() + margin * step, 0);
    const std::vector<double> madeFine = Envelope(made, window, step);
    const std::vector<double> heardFine = Envelope(heard, window, step);
    if (madeFine.empty() || heardFine.empty())
        return match;
    const double level = *std::max_element(madeFine.begin(), madeFine.end());
    // Sounding: above 1 % of the loudest window (40 dB below it).
    const double sounds = level / 100;
    const auto madeSpan = Sounding(madeFine, sounds);
    const auto heardSpan = Sounding(heardFine, sounds);
    if (!madeSpan || !heardSpan)
        return match;
    match.made = static_cast<double>(madeSpan->second - madeSpan->first) * 0.001;
    match.heard = static_cast<double>(heardSpan->second - heardSpan->first) * 0.001;
    match.firstHeard = heardSpan->first * step;
    match.lastHeard = heardSpan->second * step + window;

    // The sounding part of what was made with 50 ms around it (so that a steady tone is
    // judged by where it starts and stops), against every offset of the recording.
    const std::size_t from = madeSpan->first > margin ? madeSpan->first - margin : 0;
    const std::size_t to = std::min(madeFine.size(), madeSpan->second + margin);
    const std::size_t count = to - from;
    if (count < 2 || heardFine.size() < count)
        return match;
    std::size_t best = 0;
    match.correlation = -1;
    for (std::size_t offset = 0; offset + count <= heardFine.size(); ++offset) {
        const double r = Correlation(madeFine, from, heardFine, offset, count);
        if (r > match.correlation) {
            match.correlation = r;
            best = offset;
        }
    }
    // Gaps: 10 ms windows of the made sound that sound, where the sink is 40 dB below (give
    // or take the 2 ms that the best offset may be off by at a sharp edge).
    // The first and last windows, which only part of the sound fills, are left out.
    const std::size_t steps = window / step;
    for (std::size_t i = madeSpan->first - from + steps; i + from + steps < madeSpan->second;
         i += steps) {
        if (madeFine[from + i] <= sounds)
            continue;
        double near = 0;
        for (std::size_t at = best + i >= 2 ? best + i - 2 : 0;
             at <= best + i + 2 && at < heardFine.size(); ++at)
            near = std::max(near, heardFine[at]);
        if (near < sounds) {
            ++match.gaps;
            match.gapsAt.push_back((static_cast<double>(from + i) - margin) * 0.001);
        }
    }
    return match;
}
