// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How the program reads a number that the user typed: from the start of the text, leading
// blanks skipped, up to the first character that cannot continue a decimal number. A sign,
// a fraction and an exponent written with E or D belong to the number ("1E2" is 100). Text
// without a leading number reads as 0.
[[nodiscard]] double ReadNumber(std::string_view text);

// The number when the text holds it and nothing else but blanks around it, read as above;
// nothing for an empty text, a text without a leading number or one with more after it.
[[nodiscard]] std::optional<double> ReadNumberAlone(std::string_view text);

// Rounds to the nearest whole number, halves going to the even neighbour (12.5 -> 12,
// 13.5 -> 14). Values beyond the range of long long are clamped to it.
[[nodiscard]] long long RoundHalfEven(double value);

// ReadNumber followed by RoundHalfEven.
[[nodiscard]] long long ReadWholeNumber(std::string_view text);

// The pieces of the number at the start of a text, as ReadNumber reads them; views into
// the text.
struct LeadingNumber {
    bool found = false; // false: no digits, the text reads as 0
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool exponentNegative = false;
    std::string_view exponentDigits; // empty when the number has no exponent
    std::size_t end = 0;             // where the number ends in the text
};
[[nodiscard]] LeadingNumber ScanLeadingNumber(std::string_view text);

// The low `bits` bits (1 to 16) of the leading number rounded half to even, as a two's
// complement field: "16" -> 0 and "-1" -> 15 for four bits. Computed from the digits
// themselves, so a number of any size or precision gives its exact low bits.
[[nodiscard]] unsigned LowBitsOfWholeNumber(std::string_view text, int bits);

// The leading number in its shortest decimal form: "007" -> "7", "2.50" -> "2.5",
// "12abc" -> "12", "abc" -> "0".
[[nodiscard]] std::string ShortestDecimal(std::string_view text);
