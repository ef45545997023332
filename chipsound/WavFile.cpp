// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/WavFile.h"

#include <algorithm>
#include <cstdint>

namespace {

// Shifting takes the bytes lowest first whatever the host's byte order: value 236 in 4 bytes gives
// EC 00 00 00.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string WavBytes(const PcmSamples& samples) {
    constexpr std::uint32_t HeaderBytes = 44;
    constexpr std::uint32_t SampleBytes = 2;
    static_assert(MostWavSamples == (0xFFFFFFFFu - HeaderBytes) / SampleBytes);
    // The cap keeps the 32-bit sizes below from wrapping: at most 2147483625 samples make
    // 4294967250 data bytes, 4294967294 with the header.
    const std::size_t count = std::min(samples.size(), MostWavSamples);
    const auto dataBytes = static_cast<std::uint32_t>(count * SampleBytes);
    std::string out;
    out.reserve(HeaderBytes + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and this field, 8 bytes together: 100 samples give 36 +
    // 200 = 236.
    Put(out, HeaderBytes - 8 + dataBytes, 4);
    out += "WAVE";
    out += "fmt ";
    Put(out, 16, 4);                          // the format chunk's size
    Put(out, 1, 2);                           // PCM
    Put(out, 1, 2);                           // one channel
    Put(out, PcmSampleRate, 4);               // samples a second
    Put(out, PcmSampleRate * SampleBytes, 4); // bytes a second
    Put(out, SampleBytes, 2);                 // bytes a frame
    Put(out, 16, 2);                          // bits a sample
    out += "data";
    Put(out, dataBytes, 4);
    // Counts to the capped `count`, so the data matches the sizes already written.
    for (std::size_t i = 0; i < count; ++i)
        Put(out, static_cast<std::uint16_t>(samples[i]), 2);
    return out;
}
