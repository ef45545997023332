/*
 * Reads a decimal number from the start of a text and rounds numbers to whole ones. One scanner
 * does the parsing and reports the value, where it ended and whether it found a number. ReadNumber
 * takes the value alone, so text without a number gives 0, while ReadNumberAlone also checks the
 * end and refuses anything but blanks after it. ReadWholeNumber rounds what ReadNumber gives.
 */
#include "platform/NumberReading.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The number at the start of the text and where it ends; no number gives 0 ending where the
// blanks before it end.
struct LeadingNumber {
    double value = 0.0;
    std::size_t end = 0;
    bool found = false;
};

LeadingNumber ReadLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;

    // Collect the longest prefix that forms a decimal number, rewriting a D exponent as E so
    // that strtod can read it.
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool digits = false;
    while (i < text.size() && IsDigit(text[i])) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        std::string fraction = ".";
        while (j < text.size() && IsDigit(text[j]))
            fraction += text[j++];
        // A point needs a digit on at least one side: "5." and ".5" are numbers, "." alone is not.
        if (fraction.size() > 1 || digits) {
            number += fraction;
            digits = digits || fraction.size() > 1;
            i = j;
        }
    }
    if (!digits)
        return {0.0, i, false};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        bool exponentDigits = false;
        while (j < text.size() && IsDigit(text[j])) {
            exponent += text[j++];
            exponentDigits = true;
        }
        // An exponent letter without digits stays unread: "2e" gives 2 and ends at the e, so
        // ReadNumberAlone refuses it, while "1D3" gives 1000.
        if (exponentDigits) {
            number += exponent;
            i = j;
        }
    }
    const double value = std::strtod(number.c_str(), nullptr);
    // Text such as "1e999" makes strtod return infinity, which becomes the largest finite double
    // of the same sign.
    return {std::isfinite(value) ? value
                                 : (value > 0 ? std::numeric_limits<double>::max()
                                              : std::numeric_limits<double>::lowest()),
            i, true};
}

} // namespace

double ReadNumber(std::string_view text) {
    return ReadLeadingNumber(text).value;
}

std::optional<double> ReadNumberAlone(std::string_view text) {
    const LeadingNumber number = ReadLeadingNumber(text);
    if (!number.found)
        return std::nullopt;
    for (std::size_t i = number.end; i < text.size(); ++i)
        if (!IsBlank(text[i]))
            return std::nullopt;
    return number.value;
}

long long RoundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    // Slightly inside the range of long long (about 9.223e18), so that llrint only gets values it
    // can represent; larger ones go to the nearest end of the range.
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
