// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipCodes.h"
#include "phrase/PhraseLayout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sound palette: one clickable cell for each sound, pause, modifier, note and command
// that the phrase editor offers. A cell's code is found by looking up "\" and its caption
// in the code table; the index only names the cell.
struct PaletteEntry {
    int index;
    std::string caption;
    std::string tooltip;
    GridPlace place;
};

[[nodiscard]] const std::vector<PaletteEntry>& SoundPalette();
[[nodiscard]] const PaletteEntry* FindPaletteEntry(int index);

// The commands that take their value from a text box beside their cell.
enum class ValueBox { PCtrl, POut, Repeat, Call, Play, Delay };

struct ValueBoxLayout {
    ValueBox box;
    const char* name; // the control's name
    const char* initialText;
    int code; // the code that is followed by the box's value
    GridPlace place;
    int width;
};

[[nodiscard]] const std::vector<ValueBoxLayout>& ValueBoxes();

// The box whose value follows the code (the codes that take a parameter, except the voice
// controls), if any.
[[nodiscard]] std::optional<ValueBox> ValueBoxOfCode(int code);

// The byte a value box sends: the number at the start of its text, rounded with halves to
// the even neighbour, and held inside 0 to 255 so that no other byte is sent.
[[nodiscard]] unsigned char ValueBoxByte(std::string_view boxText);

// The question asked before sending the code that stops the chip until restarted.
[[nodiscard]] std::string WaitWarningText();
