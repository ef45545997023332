// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The code list text of a code string: each byte's value in decimal, joined by ", "
// ("20, 96, 128"); the empty text for an empty code string.
[[nodiscard]] std::string CodeListText(const std::string& codes);
