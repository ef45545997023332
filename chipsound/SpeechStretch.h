// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipsound/SoundPcm.h"

#include <cstddef>
#include <span>

// A part of synthesized speech and the length it is to play for: the samples from
// `sourceStart` on, `sourceLength` of them, become `outputLength` samples.
struct StretchPiece {
    std::size_t sourceStart = 0;
    std::size_t sourceLength = 0;
    std::size_t outputLength = 0;
    bool operator==(const StretchPiece&) const = default;
};

// The pieces one after the other, each made longer or shorter to its output length without
// changing its pitch: overlap-add of windows of the source taken along the pieces' time map,
// each window moved by up to half the longest voice period so that it continues the waveform
// of the one before (WSOLA). A piece with no source samples renders silence; the result holds
// exactly the sum of the output lengths. Where the map runs at the source's own pace the source
// comes out unchanged.
[[nodiscard]] PcmSamples StretchPieces(std::span<const std::int16_t> source,
                                       std::span<const StretchPiece> pieces);
