// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialSettings.h"

#include <cctype>
#include <vector>

namespace {

// Turns a settings string into a SerialSettings by cutting it at the commas and checking the four
// parts from left to right. The first part that does not fit ends the parse with nothing, so a
// caller never sees half-filled settings. The parts are views into the caller's text, but the
// result holds only numbers and one letter and does not depend on that text afterwards.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Empty parts are kept: "9600,,8,1" still has four and fails at the parity, while
        // "9600,n,8,1," has five and fails at the count.
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Plain decimal digits only, so "9600.5", "-9600" and "9600 baud" are refused rather than
// read as some other rate.
std::optional<int> PositiveWholeNumber(std::string_view text) {
    // Nine digits make at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Leading zeros count towards the nine.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<SerialSettings> ParseSerialSettings(std::string_view text) {
    const std::vector<std::string_view> parts = SplitAtCommas(text);
    if (parts.size() != 4)
        return std::nullopt;

    SerialSettings settings;
    const auto rate = PositiveWholeNumber(Trimmed(parts[0]));
    if (!rate)
        return std::nullopt;
    settings.BaudRate = *rate;

    const std::string_view parity = Trimmed(parts[1]);
    if (parity.size() != 1)
        return std::nullopt;
    // Stored in lower case, so "N" and "n" give equal settings.
    settings.Parity = static_cast<char>(std::tolower(static_cast<unsigned char>(parity[0])));
    if (std::string_view("neoms").find(settings.Parity) == std::string_view::npos)
        return std::nullopt;

    const auto dataBits = PositiveWholeNumber(Trimmed(parts[2]));
    if (!dataBits || *dataBits < 5 || *dataBits > 8)
        return std::nullopt;
    settings.DataBits = *dataBits;

    const auto stopBits = PositiveWholeNumber(Trimmed(parts[3]));
    // Zero is already refused by PositiveWholeNumber, and so is "1.5" for its point, which leaves
    // only the upper limit to check.
    if (!stopBits || *stopBits > 2)
        return std::nullopt;
    settings.StopBits = *stopBits;
    return settings;
}
