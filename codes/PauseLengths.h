// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipCodes.h"

#include <array>
#include <string>

// How long the chip pauses for each of "\P0" to "\P6", in milliseconds. The palette tells the
// user these lengths, and the virtual chip pauses for them.
inline constexpr std::array<int, LastPauseCode - FirstPauseCode + 1> PauseMilliseconds{
    0, 100, 300, 700, 10, 36, 60};

// True for the pauses that end the sound before them with a transition ("\P4" to "\P6").
[[nodiscard]] constexpr bool PauseHasTransition(int code) {
    return code >= 4 && code <= LastPauseCode;
}

// The length of a pause code in milliseconds; 0 for a code that is no pause.
[[nodiscard]] constexpr int PauseLengthOf(int code) {
    if (code < FirstPauseCode || code > LastPauseCode)
        return 0;
    return PauseMilliseconds[static_cast<std::size_t>(code - FirstPauseCode)];
}

// What the palette's tooltip says of a pause: "100ms Pause /wout transition",
// "36ms Pause /w transition".
[[nodiscard]] std::string PauseTooltip(int code);
