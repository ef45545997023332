// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/EepromLayout.h"

#include <array>

namespace {

// Places the phrase labels and play labels by index, 0 to 7 in the left column and 8 to 15 in the
// right; the play labels' uneven tops come from tables, so the index must stay in that range.
constexpr std::array<int, 8> LeftPlayTops = {360, 1260, 2160, 3120, 4020, 4920, 5760, 6660};
constexpr std::array<int, 8> RightPlayTops = {360, 1320, 2220, 3120, 4020, 4920, 5820, 6720};

} // namespace

// Index 12 is column 1, row 4: left 5580, top 3660, height 855.
TwipsRect PhraseLabelRect(int index) {
    const int column = index / 8;
    const int row = index % 8;
    return {column == 0 ? 360 : 5580, 60 + 900 * row, 4815, row % 4 == 0 ? 855 : 870};
}

TwipsRect PlayLabelRect(int index) {
    const int row = index % 8;
    const auto& tops = index < 8 ? LeftPlayTops : RightPlayTops;
    return {index < 8 ? 60 : 5280, tops[static_cast<std::size_t>(row)], 315, 255};
}
