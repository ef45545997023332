// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Whether the command line asks for a benchmark's part: every part runs when none is named.
[[nodiscard]] inline bool PartWanted(int argc, char** argv, std::string_view part) {
    if (argc < 2)
        return true;
    for (int i = 1; i < argc; ++i)
        if (part == argv[i])
            return true;
    return false;
}
