// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NumberReading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Turns typed text into numbers in two stages. ScanLeadingNumber cuts the text into views of its
// sign, digits and exponent without computing a value, and the readers work from those pieces.
// ReadNumber rebuilds a plain decimal string from them and converts it to a double, on which
// ReadNumberAlone, ReadWholeNumber and ShortestDecimal build. LowBitsOfWholeNumber bypasses the
// double and calculates on the digit characters. The pieces point into the caller's text, which
// must outlive them.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t DigitsFrom(std::string_view text, std::size_t i) {
    std::size_t j = i;
    while (j < text.size() && IsDigit(text[j]))
        ++j;
    return j - i;
}

} // namespace

LeadingNumber ScanLeadingNumber(std::string_view text) {
    LeadingNumber number;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // Set before the sign is read, so that a text without a number reports the end of its blanks:
    // 2 for "  -x".
    number.end = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number.negative = text[i++] == '-';
    number.integerDigits = text.substr(i, DigitsFrom(text, i));
    i += number.integerDigits.size();
    // A point belongs to the number when digits stand on either side of it ("5." and ".5").
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = DigitsFrom(text, i + 1);
        if (fraction > 0 || !number.integerDigits.empty()) {
            number.fractionDigits = text.substr(i + 1, fraction);
            i += 1 + fraction;
        }
    }
    // A fresh result drops a sign already recorded, so "-abc" does not come back negative.
    if (number.integerDigits.empty() && number.fractionDigits.empty()) {
        LeadingNumber none;
        none.end = number.end;
        return none;
    }
    number.found = true;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negative = text[j++] == '-';
        const std::size_t digits = DigitsFrom(text, j);
        // Without a digit the exponent letter is not part of the number: "12e+" ends after the 2.
        if (digits > 0) {
            number.exponentNegative = negative;
            number.exponentDigits = text.substr(j, digits);
            i = j + digits;
        }
    }
    number.end = i;
    return number;
}

double ReadNumber(std::string_view text) {
    const LeadingNumber number = ScanLeadingNumber(text);
    if (!number.found)
        return 0.0;
    // The string is rebuilt because strtod does not know a D exponent and would accept forms such
    // as hexadecimal. "1D2" becomes "1.e2", which is 100.
    std::string written = number.negative ? "-" : "";
    written += number.integerDigits;
    written += '.';
    written += number.fractionDigits;
    if (!number.exponentDigits.empty()) {
        written += number.exponentNegative ? "e-" : "e";
        written += number.exponentDigits;
    }
    const double value = std::strtod(written.c_str(), nullptr);
    // An exponent too large for a double makes strtod return an infinity; callers get the largest
    // finite value of that sign instead.
    return std::isfinite(value) ? value
                                : (value > 0 ? std::numeric_limits<double>::max()
                                             : std::numeric_limits<double>::lowest());
}

std::optional<double> ReadNumberAlone(std::string_view text) {
    const LeadingNumber number = ScanLeadingNumber(text);
    if (!number.found)
        return std::nullopt;
    for (std::size_t i = number.end; i < text.size(); ++i)
        if (!IsBlank(text[i]))
            return std::nullopt;
    return ReadNumber(text);
}

long long RoundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    // A little below 2^63 (about 9.22e18), so that llrint only receives values that long long can
    // hold.
    constexpr double limit = 9.2e18;
    if (value >= limit)
        return std::numeric_limits<long long>::max();
    if (value <= -limit)
        return std::numeric_limits<long long>::min();
    return std::llrint(value); // the default rounding mode rounds halves to even
}

long long ReadWholeNumber(std::string_view text) {
    return RoundHalfEven(ReadNumber(text));
}

// Puts integer and fraction digits in one row and treats the decimal point as an index into it, so
// the exponent merely shifts that index. "12.5e1" gives the row "125" and point 3, so whole is
// 125, or 13 in four bits.
unsigned LowBitsOfWholeNumber(std::string_view text, int bits) {
    const LeadingNumber number = ScanLeadingNumber(text);
    if (!number.found || bits <= 0)
        return 0;
    const unsigned modulus = 1u << (bits > 16 ? 16 : bits);
    const std::string digits =
        std::string(number.integerDigits) + std::string(number.fractionDigits);

    // The exponent moves the decimal point. Beyond the digits and `bits` more places every
    // further move changes nothing (10^bits is a multiple of 2^bits, and a point before
    // the first digit leaves a fraction below one half), so a huge exponent is capped.
    const long long cap = static_cast<long long>(digits.size()) + bits + 1;
    long long exponent = 0;
    for (const char c : number.exponentDigits) {
        exponent = exponent * 10 + (c - '0');
        if (exponent > cap) {
            exponent = cap;
            // Stopping at the cap also keeps a long run of exponent digits from overflowing the
            // sum.
            break;
        }
    }
    if (number.exponentNegative)
        exponent = -exponent;
    const long long point = static_cast<long long>(number.integerDigits.size()) + exponent;

    // Positions outside the row read as 0, which supplies the zeros of "1e3" and those between a
    // point far to the left and the first digit.
    auto digitAt = [&](long long position) -> int {
        return position >= 0 && position < static_cast<long long>(digits.size())
                   ? digits[static_cast<std::size_t>(position)] - '0'
                   : 0;
    };
    unsigned whole = 0;
    for (long long position = 0; position < point; ++position)
        whole = (whole * 10 + static_cast<unsigned>(digitAt(position))) % modulus;

    // Half to even: a fraction above one half rounds up, exactly one half only to an even
    // neighbour.
    const int first = digitAt(point);
    bool roundUp = first > 5;
    // "2.5" stays 2, "2.51" becomes 3 and "3.5" becomes 4. The reduced whole still tells odd from
    // even because the modulus is even.
    if (first == 5) {
        bool moreThanHalf = false;
        for (long long position = std::max(point + 1, 0LL);
             position < static_cast<long long>(digits.size()); ++position)
            moreThanHalf = moreThanHalf || digitAt(position) != 0;
        roundUp = moreThanHalf || (whole & 1u) != 0;
    }
    if (roundUp)
        whole = (whole + 1) % modulus;
    // For "-1" in four bits this is 16 - 1 = 15; the outer remainder turns 16 - 0 back into 0.
    return number.negative ? (modulus - whole) % modulus : whole;
}

std::string ShortestDecimal(std::string_view text) {
    const double value = ReadNumber(text);
    if (value == 0)
        return "0"; // also for "-0"
    // The shortest form of a double takes at most 24 characters, so the buffer suffices. to_chars
    // writes no terminator, hence the length from result.ptr.
    char written[32];
    const auto result = std::to_chars(written, written + sizeof written, value);
    return std::string(written, result.ptr);
}
