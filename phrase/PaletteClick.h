// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// What a click on a palette cell sends, and what it changes in the window and the run.
struct PaletteClickState {
    int code = 0;               // the cell's code in the code table, or NoSuchCode
    bool repeatPending = false; // the click before sent Repeat
    bool applyControls = false; // "Apply Controls Before Playing Individual Sounds" is ticked
    std::string controlCodes;   // the voice controls' eight codes as the sliders stand
    std::string valueBoxText;   // the text of the cell's value box (bytes); unused without one
};

struct PaletteClickCodes {
    std::string codes;          // what goes to the chip
    bool repeatPending = false; // the run's flag after the click
    std::optional<int> pitch;   // a note moves the pitch slider here
    bool resetVoice = false;    // Reset puts the voice sliders back to their defaults
    bool operator==(const PaletteClickCodes&) const = default;
};

// The codes of one click. The voice controls' codes go first when the box is ticked, except
// right after a Repeat, whose count the repeated sound must follow directly. A note plays as
// Pitch and the note's pitch, a command with a value box as its code and the box's byte.
// Reset sends the controls as they stood before it.
[[nodiscard]] PaletteClickCodes PaletteClick(const PaletteClickState& click);
