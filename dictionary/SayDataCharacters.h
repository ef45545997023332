// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the translator reads the characters of a Say Data: word characters (A to Z, a to z, 0 to
// 9, the backslash and "#"), the blank and the comma. Every other character (full stops,
// apostrophes, line breaks, letters beyond A to Z) belongs to no class and is skipped as if it
// were not there, so it neither ends a word nor a run of blanks.
enum class CharacterClass { None, Word, Blank, Comma };

[[nodiscard]] constexpr CharacterClass ClassOf(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\\' ||
        c == '#')
        return CharacterClass::Word;
    if (c == ' ')
        return CharacterClass::Blank;
    if (c == ',')
        return CharacterClass::Comma;
    return CharacterClass::None;
}
