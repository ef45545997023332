#pragma once

#include "chip/ChipModel.h"
#include "chip/VirtualChip.h"

#include <string>

// The chip monitor's texts, built from what the chip noted and holds.

// One line of the traffic view: time, bytes and meaning, with the source in front for what
// went to a real port ("port").
// "   12.345 s  \07J 96NX  register 7 <- 96 (Master Volume)".
[[nodiscard]] std::string TrafficLine(const ChipNote& note, const char* source);

// The stored phrases with their start and length, the detune byte, the sixteen events and
// power-up, and the configuration, one per line.
[[nodiscard]] std::string DecodedMemoryText(const ChipMemory& memory);

// The line's settings as the chip's side reads them: "2400 baud, RTS/CTS", "not set, no flow
// control" (0 baud: a rate the chip does not know).
[[nodiscard]] std::string LineSettingsInWords(int baudRate, bool flowControl);

// The registers by name, the voice settings, the pending modifiers, the output pins, the
// input buffer, what plays and the line's settings, one per line.
[[nodiscard]] std::string ChipStateText(const ChipLook& look);
