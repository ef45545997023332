// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The samples of a WAV file's bytes when it is what the program writes: a 44-byte RIFF header
// for 16-bit signed mono PCM at `sampleRate`, whose sizes agree with the file's, then the
// samples little-endian; nothing when any of that does not hold.
inline std::optional<std::vector<std::int16_t>> ReadMonoWav(const std::string& bytes,
                                                            long long sampleRate) {
    const auto number = [&](std::size_t at, int count) {
        long long value = 0;
        for (int i = count - 1; i >= 0; --i)
            value =
                value * 256 + static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return value;
    };
    const auto size = static_cast<long long>(bytes.size());
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || number(4, 4) != size - 8 ||
        bytes.compare(8, 8, "WAVEfmt ") != 0 || number(16, 4) != 16 || number(20, 2) != 1 ||
        number(22, 2) != 1 || number(24, 4) != sampleRate || number(28, 4) != sampleRate * 2 ||
        number(32, 2) != 2 || number(34, 2) != 16 || bytes.compare(36, 4, "data") != 0 ||
        number(40, 4) != size - 44 || size % 2 != 0)
        return std::nullopt;
    std::vector<std::int16_t> samples;
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
        samples.push_back(static_cast<std::int16_t>(number(at, 2)));
    return samples;
}
