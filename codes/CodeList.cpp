// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/CodeList.h"

// Turns code bytes into decimal text, reserving five characters per byte: up to three digits plus
// ", ".
std::string CodeListText(const std::string& codes) {
    std::string list;
    list.reserve(codes.size() * 5);
    for (const char c : codes) {
        if (!list.empty())
            list += ", ";
        // Where char is signed, byte 200 would otherwise print as -56.
        list += std::to_string(static_cast<unsigned char>(c));
    }
    return list;
}
