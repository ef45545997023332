// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipsound/SoundPcm.h"

#include <string>

// The samples as the bytes of a WAV file: a RIFF header for 16-bit signed mono PCM at
// PcmSampleRate, then the samples little-endian. Samples beyond what a WAV file can count
// (4 GiB, MostWavSamples) are left off.
inline constexpr std::size_t MostWavSamples = (0xFFFFFFFFu - 44) / 2;
[[nodiscard]] std::string WavBytes(const PcmSamples& samples);
