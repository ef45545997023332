// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipMemoryMap.h"
#include "link/ScpGrammar.h"

#include <array>
#include <cstdint>
#include <string>

// The command strings of the chip's Serial Control Protocol that the program sends, byte for
// byte, in the forms of ScpGrammar.h. Every one goes whole to SendToChip as a command (no
// phrase flag).

// Stores one byte of the chip's memory: "\0", offset, "J32H", Hex2(value), "N".
// Offset 5, value 26 -> "\05J32H1AN".
[[nodiscard]] std::string MemoryByteWrite(int offset, std::uint8_t value);

// Sets a register: "\0", register, "J", a blank and the value in decimal, "NX".
// Register 7, value 96 -> "\07J 96NX". The values are never negative.
[[nodiscard]] std::string RegisterWrite(int registerNumber, int value);

// "\0RX", the reset code 31 and the pause code 0: what the "Shut Up" buttons send.
[[nodiscard]] std::string StopAndResetString();

// "\0RX" alone.
[[nodiscard]] std::string StopString();

// The reset code 31 and "\0VX": "Test Serial Connection".
[[nodiscard]] std::string TestString();

// The sixteen stored phrases: a memory byte write for every byte of the image at offsets 0,
// 1, 2 ... in order, then "\0VX".
[[nodiscard]] std::string EepromPhraseImageWrite(const std::string& image);

// The detune byte: one memory byte write at offset 235 and nothing after its "N".
[[nodiscard]] std::string DetuneWrite(std::uint8_t value);

// The event configuration: the sixteen input event bytes (offsets 240 to 255), the power-up
// event byte (237) and the two configuration bytes (238, 239).
struct EventConfigurationBytes {
    std::array<std::uint8_t, InputEventCount> Events{};
    std::uint8_t PowerUpEvent = 0;
    std::uint8_t Configuration238 = 0;
    std::uint8_t Configuration239 = 0;
    bool operator==(const EventConfigurationBytes&) const = default;
};

// "\0RX"; memory byte writes at 240 to 255, then 237, 238, 239; "\0W" and five bytes 0;
// "\0VX". Always 244 characters (4 + 19 x 12 + 8 + 4), as every offset has three digits
// and every value two.
[[nodiscard]] std::string EventConfigurationWrite(const EventConfigurationBytes& bytes);

// "U": the baud rate sync character, sent while the chip is in its baud rate configure mode.
[[nodiscard]] std::string SyncCharacter();
