// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipCodes.h"

#include <string>
#include <string_view>

// The chip's codes by number (0 to 255) and the notes of three octaves (301 to 352), each
// named by an upper-case mnemonic with its leading backslash. Other entries are empty.
inline constexpr int CodeTableSize = 401;
inline constexpr int NoSuchCode = 401;

// Fills the table; called once at start-up before any window encodes or names codes.
void LoadCodeTable();

// The entry at the index (0 to 400); the empty text for an unlisted index or one out of range.
[[nodiscard]] std::string CodeName(int code);

// The letter in upper case, for ASCII letters; every other byte as it is. Mnemonics are ASCII,
// so only ASCII letters are told apart from their case.
[[nodiscard]] constexpr char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The index of the entry equal to the upper-cased name, or NoSuchCode (401).
[[nodiscard]] int FindCode(std::string_view name);

// The pitch byte sent after PitchCode for a note index (301-312, 321-332, 341-352), else 0.
[[nodiscard]] int NotePitch(int index);
