// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <chrono>

// The serial line as the program sets it up: eight data bits, no parity and one stop bit, so
// that each character takes ten bit times with its start bit; and the rate a port opens at
// when nothing else is stored.
inline constexpr int BitsPerCharacter = 10;
inline constexpr int DefaultBaudRate = 9600;

// The rates the program sets a terminal device to and reads back, slowest first: the rates the
// command line takes.
inline constexpr std::array<int, 8> UsualBaudRates{1200,  2400,  4800,  9600,
                                                   19200, 38400, 57600, 115200};
inline constexpr int HighestBaudRate = UsualBaudRates.back();

// The rates the chip itself can be set to, slowest first.
inline constexpr std::array<int, 4> ChipBaudRates{2400, 4800, 9600, 19200};

// The time one character takes on a line at this rate (a rate below 1 is taken as 1).
[[nodiscard]] constexpr std::chrono::nanoseconds CharacterTime(int baudRate) {
    return std::chrono::nanoseconds(BitsPerCharacter * 1'000'000'000LL / std::max(baudRate, 1));
}
