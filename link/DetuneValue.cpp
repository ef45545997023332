// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/DetuneValue.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<std::uint8_t> ReadDetuneValue(std::string_view text) {
    if (!text.starts_with("&H"))
        return std::nullopt;
    // Reducing as the digits come keeps any number of digits in range; only the last two
    // count modulo 256.
    unsigned value = 0;
    for (const char c : text.substr(2)) {
        const int digit = HexDigit(c);
        if (digit < 0)
            break;
        value = (value * 16 + static_cast<unsigned>(digit)) % 256;
    }
    return static_cast<std::uint8_t>(value);
}
