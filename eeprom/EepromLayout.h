// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/Twips.h"

// Where the EEPROM editor's controls stand in its client area, in twips.

inline constexpr int EepromClientWidth = 10455;
inline constexpr int EepromClientHeight = 7920;

// Phrase(0) to Phrase(15): two columns of eight bordered labels, 900 twips apart; the first
// of each group of four is 15 twips shorter.
[[nodiscard]] TwipsRect PhraseLabelRect(int index);

// lbs(0) to lbs(15): the play labels "0 " to "15 " beside the phrases.
[[nodiscard]] TwipsRect PlayLabelRect(int index);

inline constexpr TwipsRect UsedRect{360, 7380, 2415, 315};
inline constexpr TwipsRect EepromWriteRect{2940, 7380, 2295, 375};
inline constexpr TwipsRect EepromShutUpRect{7980, 7380, 1155, 435};
inline constexpr TwipsRect EepromDoneRect{9240, 7380, 1155, 435};
