// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipMemoryMap.h"

#include <array>
#include <string>

// The names of the chip's input events and of the choices its configuration bytes hold, as
// the event configuration window captions them and the chip monitor reads them back.

// The caption of event row k: "Input #0 - Goes High", "Input #0 - Goes Low", ... for the
// input events, "Power up & Reset" for row InputEventCount.
[[nodiscard]] std::string EventRowCaption(int row);

// A choice between two settings of one input or output: the input or output, what the choice
// sets, and the captions of its two sides.
struct OptionPairCaption {
    const char* row;     // "Input #7"
    const char* setting; // "style": the monitor reads "Input #7 style TTL Signal"
    const char* left;
    const char* right;
};

// In the order of the event configuration's option pairs: the styles of inputs 7 and 6, what
// controls outputs 0 to 2, and how outputs 0 to 2 start.
inline constexpr std::array<OptionPairCaption, 8> OptionPairCaptions{{
    {"Input #7", "style", "TTL Signal", "RC Pulse"},
    {"Input #6", "style", "TTL Signal", "RC Pulse"},
    {"Output #0", "controlled by", "Chip", "Phrase"},
    {"Output #1", "controlled by", "Chip", "Phrase"},
    {"Output #2", "controlled by", "Chip", "Phrase"},
    {"Output #0", "starts", "On", "Off"},
    {"Output #1", "starts", "On", "Off"},
    {"Output #2", "starts", "On", "Off"},
}};

// The first pair of each kind, whose side captions stand over their columns.
inline constexpr const OptionPairCaption& InputStyleCaption = OptionPairCaptions[0];
inline constexpr const OptionPairCaption& OutputControlCaption = OptionPairCaptions[2];
inline constexpr const OptionPairCaption& OutputStartupCaption = OptionPairCaptions[5];
