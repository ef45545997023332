// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NumberBoxRule.h"

#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// Checks the rule behind a typed number box: the typed text and the box's upper limit go in, and
// the text to show and the slider's whole number come out. Each row of the table goes through the
// one parameterized test, which compares both halves of the outcome at once.
struct BoxCase : NamedCase {
    std::string typed;
    int limit;
    // First the text that replaces what was typed, or nullopt where the typed text stays; then the
    // number for the slider.
    NumberBoxOutcome outcome;
};

class NumberBox : public testing::TestWithParam<BoxCase> {};

TEST_P(NumberBox, ClampsTheTextAndRoundsForTheSlider) {
    EXPECT_EQ(ApplyNumberBoxRule(GetParam().typed, GetParam().limit), GetParam().outcome);
}

// The limit is compared before rounding. 31.2 would round to 31 and seem to fit, yet its text must
// become "31"; in the same way -0.4 becomes "0" though it rounds to zero.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberBox,
    testing::Values(
        BoxCase{"5000 into a frequency box", "5000", 3999, {"3999", 3999}},
        BoxCase{"200 into master volume", "200", 127, {"127", 127}},
        BoxCase{"200 into distortion", "200", 255, {std::nullopt, 200}},
        BoxCase{"300 into pitch", "300", 255, {"255", 255}},
        BoxCase{"16 into bend", "16", 15, {"15", 15}},
        BoxCase{"minus 5 into a volume box", "-5", 31, {"0", 0}},
        BoxCase{"letters", "loud", 31, {std::nullopt, 0}},
        BoxCase{"empty", "", 31, {std::nullopt, 0}},
        BoxCase{"half rounds to even down", "12.5", 31, {std::nullopt, 12}},
        BoxCase{"half rounds to even up", "13.5", 31, {std::nullopt, 14}},
        BoxCase{"fraction above the limit before rounding", "31.2", 31, {"31", 31}},
        BoxCase{"fraction above 127 before rounding", "127.4", 127, {"127", 127}},
        BoxCase{"small negative fraction", "-0.4", 15, {"0", 0}},
        BoxCase{"leading number with blanks and letters", "  42xyz", 127, {std::nullopt, 42}},
        BoxCase{"exponent", "1e9", 255, {"255", 255}},
        BoxCase{"huge exponent", "1E400", 255, {"255", 255}},
        BoxCase{"value within range kept", "96", 127, {std::nullopt, 96}}),
    CaseName<BoxCase>);

} // namespace
