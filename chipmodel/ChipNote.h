// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/SoundKinds.h"

#include <string>

// A line of what the chip heard or did, as the chip monitor and `tellomat chip` show it: when
// (chip time), the bytes it came as (none for what the chip did of itself) and what it means
// in words.
struct ChipNote {
    ChipDuration At{};
    std::string Bytes;
    std::string Meaning;
    bool operator==(const ChipNote&) const = default;
};
