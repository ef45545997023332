// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How `tellomat codes` prints a code string: the code list text ("128, 131"), the raw bytes,
// two upper-case hexadecimal digits a byte separated by blanks, or a C array for a firmware
// to include.
enum class CodeFormat { List, Bytes, Hex, C };

[[nodiscard]] std::optional<CodeFormat> CodeFormatNamed(std::string_view name);

// The text printed for the codes, with a line break after it except for raw bytes. `arrayName`
// is used by the C form only.
[[nodiscard]] std::string FormatCodes(const std::string& codes, CodeFormat format,
                                      std::string_view arrayName);

// A name the C form can take: a C identifier (a letter or "_", then letters, digits and "_").
// Anything else would write other C than the one array into the firmware's source.
[[nodiscard]] bool IsCIdentifier(std::string_view name);

// A C identifier that the C array cannot be named by: a keyword of C23 or C++20 (the
// alternative tokens such as "and" and "bitand" among them), or a name kept for the
// compilers' own use (starting with "__", or "_" and a capital, where each new standard takes
// its keywords from). The firmware's source would not compile, or would mean something else.
[[nodiscard]] bool IsReservedInC(std::string_view name);
