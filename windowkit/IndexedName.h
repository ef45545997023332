// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The name of one control of a control array, "Phrase(3)": the array's name with the index in
// brackets, as every window names the elements it makes and the tests look them up.
[[nodiscard]] std::string IndexedName(const char* name, int index);
