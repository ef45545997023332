// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/IndexedName.h"

// Writes the index in plain decimal, unpadded: "Phrase" and 12 give "Phrase(12)".
std::string IndexedName(const char* name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}
