// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// What leaving a number box beside a slider does: a number above the limit turns the text
// into the limit, one below 0 into "0" (both judged before rounding, so "31.2" in a box
// limited to 31 becomes "31"); then the slider goes to the text's number rounded halves to
// even. Text that is no number reads as 0. No message. When the slider's value changes, the
// slider's own handling rewrites the box.
struct NumberBoxOutcome {
    std::optional<std::string> text; // the box's new text, when the rule rewrites it
    int sliderValue = 0;             // 0 to the limit
    bool operator==(const NumberBoxOutcome&) const = default;
};

[[nodiscard]] NumberBoxOutcome ApplyNumberBoxRule(std::string_view text, int limit);
