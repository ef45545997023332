// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/SpeechStretch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Windows of 512 samples (23 ms) every 256: long enough to hold two periods of a low voice,
// short enough to follow a stop.
constexpr int Hop = 256;
constexpr int Window = 2 * Hop;
// Half the period of the lowest voice the speech sings (55 Hz) and then some: within this a
// window always finds a place where it continues the waveform before it.
constexpr int Tolerance = 210;
// The similarity is judged on every fourth sample and every second offset, then the best
// offset is refined to the sample; the full search costs twenty times as much for no audible
// difference.
constexpr int JudgeStep = 4;
constexpr int CoarseStep = 2;

// Where each output sample lies in the source, along the pieces.
class TimeMap {
  public:
    explicit TimeMap(std::span<const StretchPiece> pieces) : pieces_(pieces) {
        std::size_t start = 0;
        for (const StretchPiece& piece : pieces) {
            starts_.push_back(start);
            start += piece.outputLength;
        }
        total_ = start;
    }

    [[nodiscard]] std::size_t Total() const { return total_; }

    // The source position of output position `t` (which may lie before the start or after the
    // end, where the first and last pieces are continued at their own pace).
    [[nodiscard]] double SourceAt(double t) const {
        if (pieces_.empty())
            return t;
        std::size_t index = 0;
        while (index + 1 < pieces_.size() && t >= static_cast<double>(starts_[index + 1]))
            ++index;
        const StretchPiece& piece = pieces_[index];
        const double rate = piece.outputLength == 0 ? 1.0
                                                    : static_cast<double>(piece.sourceLength) /
                                                          static_cast<double>(piece.outputLength);
        return static_cast<double>(piece.sourceStart) +
               (t - static_cast<double>(starts_[index])) * rate;
    }

  private:
    std::span<const StretchPiece> pieces_;
    std::vector<std::size_t> starts_;
    std::size_t total_ = 0;
};

// The source as floats with a margin of silence at both ends, so that every window and every
// offset of the search reads within it.
struct PaddedSource {
    static constexpr int Margin = Window + Tolerance + Hop;
    std::vector<float> samples;

    explicit PaddedSource(std::span<const std::int16_t> source)
        : samples(source.size() + 2 * Margin, 0.0f) {
        for (std::size_t i = 0; i < source.size(); ++i)
            samples[i + Margin] = source[i];
    }

    // Clamps a source position so that a window at it with any search offset stays inside.
    [[nodiscard]] long Clamp(long position) const {
        constexpr long Reach = Tolerance + CoarseStep;
        const long lowest = -static_cast<long>(Margin) + Reach;
        const long highest = static_cast<long>(samples.size()) - Margin - Window - Reach;
        return std::clamp(position, lowest, std::max(lowest, highest));
    }

    [[nodiscard]] const float* At(long position) const {
        return samples.data() + position + Margin;
    }
};

// How alike a window of the source at `candidate` is to `natural`: their correlation over
// the candidate's loudness, on every `step`th sample.
double Likeness(const float* natural, const float* candidate, int step) {
    double product = 0;
    double energy = 0;
    for (int i = 0; i < Window; i += step) {
        product += static_cast<double>(natural[i]) * candidate[i];
        energy += static_cast<double>(candidate[i]) * candidate[i];
    }
    return energy > 0 ? product / std::sqrt(energy) : 0.0;
}

double Energy(const float* samples) {
    double energy = 0;
    for (int i = 0; i < Window; i += JudgeStep)
        energy += static_cast<double>(samples[i]) * samples[i];
    return energy;
}

// The start of the window near `target` that best continues the window before, which would
// have gone on at `natural`.
long BestStart(const PaddedSource& source, long target, long natural) {
    if (target == natural)
        return target;
    const float* wanted = source.At(natural);
    // Into silence nothing needs continuing.
    if (Energy(wanted) < 1.0)
        return target;
    long best = target;
    double bestLikeness = -1e300;
    for (long offset = -Tolerance; offset <= Tolerance; offset += CoarseStep) {
        const double likeness = Likeness(wanted, source.At(target + offset), JudgeStep);
        if (likeness > bestLikeness) {
            bestLikeness = likeness;
            best = target + offset;
        }
    }
    const long coarse = best;
    bestLikeness = -1e300;
    for (long offset = -CoarseStep + 1; offset < CoarseStep; ++offset) {
        const double likeness = Likeness(wanted, source.At(coarse + offset), 1);
        if (likeness > bestLikeness) {
            bestLikeness = likeness;
            best = coarse + offset;
        }
    }
    return best;
}

} // namespace

PcmSamples StretchPieces(std::span<const std::int16_t> source,
                         std::span<const StretchPiece> pieces) {
    const TimeMap map(pieces);
    const std::size_t total = map.Total();
    if (total == 0)
        return {};
    const PaddedSource padded(source);

    std::vector<float> window(Window);
    for (int i = 0; i < Window; ++i)
        window[static_cast<std::size_t>(i)] =
            static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * (i + 0.5) / Window));

    // The windows start half a window before the output, so that every output sample lies
    // under two of them.
    std::vector<double> sum(total + 2 * Window, 0.0);
    std::vector<double> weight(total + 2 * Window, 0.0);
    long natural = 0;
    bool first = true;
    for (long frame = -Hop; frame < static_cast<long>(total); frame += Hop) {
        const double centre = map.SourceAt(static_cast<double>(frame + Hop));
        const long target = padded.Clamp(std::lround(centre) - Hop);
        const long start = first ? target : BestStart(padded, target, padded.Clamp(natural));
        first = false;
        const float* samples = padded.At(start);
        for (int i = 0; i < Window; ++i) {
            const long out = frame + Hop + i; // in `sum`, shifted by half a window
            sum[static_cast<std::size_t>(out)] +=
                static_cast<double>(samples[i]) * window[static_cast<std::size_t>(i)];
            weight[static_cast<std::size_t>(out)] += window[static_cast<std::size_t>(i)];
        }
        natural = start + Hop;
    }

    // A piece without source is silence, whatever the windows carried into it.
    std::vector<bool> silent(total, false);
    std::size_t at = 0;
    for (const StretchPiece& piece : pieces) {
        if (piece.sourceLength == 0)
            std::fill(silent.begin() + static_cast<long>(at),
                      silent.begin() + static_cast<long>(at + piece.outputLength), true);
        at += piece.outputLength;
    }

    PcmSamples result(total);
    for (std::size_t i = 0; i < total; ++i) {
        const std::size_t index = i + Hop;
        const double value = weight[index] > 1e-6 ? sum[index] / weight[index] : 0.0;
        result[i] = silent[i] ? 0 : SampleOf(value / 32767.0);
    }
    return result;
}
