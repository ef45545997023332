// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>

// The serial line as the program sets it up: eight data bits, no parity and one stop bit, so
// that each character takes ten bit times with its start bit; and the rate a port opens at
// when nothing else is stored.
inline constexpr int BitsPerCharacter = 10;
inline constexpr int DefaultBaudRate = 9600;

// The time one character takes on a line at this rate (a rate below 1 is taken as 1).
[[nodiscard]] constexpr std::chrono::nanoseconds CharacterTime(int baudRate) {
    return std::chrono::nanoseconds(BitsPerCharacter * 1'000'000'000LL / std::max(baudRate, 1));
}
