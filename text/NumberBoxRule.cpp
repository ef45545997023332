// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NumberBoxRule.h"

#include "text/NumberReading.h"

NumberBoxOutcome ApplyNumberBoxRule(std::string_view text, int limit) {
    const double typed = ReadNumber(text);
    if (typed > limit)
        return {std::to_string(limit), limit};
    if (typed < 0)
        return {std::string(1, '0'), 0};
    // Within 0 to the limit, and rounding keeps it there because the limit is whole.
    return {std::nullopt, static_cast<int>(RoundHalfEven(typed))};
}
