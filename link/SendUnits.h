// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

// What the chip reads as one piece: a code with its parameter byte, or an SCP command in the
// forms of ScpGrammar.h, known by its lead ("\0RX", "\0W" and its five bytes, a memory byte write
// up to its "N", a register write up to its "X"). A send that is stopped or replaced never leaves
// one cut: the chip would take the next thing sent as the rest of it (a backslash as VOLUME's
// value, a stop as part of a memory write).
//
// The length of the piece that begins at `at` (at least 1, never past the end of the text).
// A backslash that opens none of the program's forms runs to the next backslash.
[[nodiscard]] std::size_t UnitLength(std::string_view text, std::size_t at);
