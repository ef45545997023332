#pragma once

#include <optional>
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
