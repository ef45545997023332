// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipStreamDecoder.h"

#include <string>

// What a decoded event means, in the chip monitor's words: "IY (128) vowel", "PITCH 55",
// "memory 240 <- D0 (Input #0 - Goes High: ...)", "register 7 <- 96 (Master Volume)",
// "broken command".
[[nodiscard]] std::string MeaningOf(const ChipEvent& event);

// The bytes of an event as the monitor lists them: a command as its text (bytes outside
// printable ASCII as <n>), codes as their decimal values ("22 55").
[[nodiscard]] std::string BytesInText(const std::string& bytes);
