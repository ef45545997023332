// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NumberReading.h"
#include "tests/support/NamedCase.h"

#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// Checks how numbers are read from the start of free text: as a double, as a whole number, as a
// number that must stand alone, as the low bits of a whole number and as a short decimal text.
// Each table has its own case type and its own suite, and the suites share no state. Text without
// a number reads as zero, except where the number must stand alone.
struct NumberCase {
    const char* what;
    std::string text;
    double number;
    long long whole;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NumberCase. With it a failing case is printed as its quoted text instead of raw bytes.
void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class NumberReading : public testing::TestWithParam<NumberCase> {};

// Both readers get the same text, so they must agree on where the number ends. Halves go to the
// even neighbour: 12.5 gives 12, 13.5 gives 14 and .5 gives 0. A D starts an exponent just as an E
// does, so "1D2" is 100.
TEST_P(NumberReading, ReadsTheLeadingNumber) {
    const NumberCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(ReadWholeNumber(c.text), c.whole) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberReading,
    testing::Values(NumberCase{"half rounds down to even", "12.5", 12.5, 12},
                    NumberCase{"half rounds up to even", "13.5", 13.5, 14},
                    NumberCase{"blanks before and letters after", "  7x", 7, 7},
                    NumberCase{"exponent with E", "1E2", 100, 100},
                    NumberCase{"exponent with D", "1D2", 100, 100},
                    NumberCase{"no number", "abc", 0, 0}, NumberCase{"negative", "-5", -5, -5},
                    NumberCase{"no digit before the point", ".5", 0.5, 0},
                    NumberCase{"empty", "", 0, 0}),
    CaseName<NumberCase>);

struct AloneCase : NamedCase {
    std::string text;
    // nullopt means that the text as a whole is no number, which a plain 0 could not tell apart
    // from a typed zero.
    std::optional<double> number;
};

class NumberAlone : public testing::TestWithParam<AloneCase> {};

TEST_P(NumberAlone, IsANumberOnlyWhenNothingElseFollows) {
    EXPECT_EQ(ReadNumberAlone(GetParam().text), GetParam().number) << '"' << GetParam().text << '"';
}

// Blanks may stand on both sides, but nothing else may be left over. "1E" is refused as a whole;
// it is not read as 1.
INSTANTIATE_TEST_SUITE_P(Table, NumberAlone,
                         testing::Values(AloneCase{"whole number", "110", 110.0},
                                         AloneCase{"blanks around it", "  55.5 \t", 55.5},
                                         AloneCase{"exponent", "1E2", 100.0},
                                         AloneCase{"negative", "-3", -3.0},
                                         AloneCase{"empty", "", std::nullopt},
                                         AloneCase{"blanks only", "   ", std::nullopt},
                                         AloneCase{"letters after it", "110Hz", std::nullopt},
                                         AloneCase{"exponent without digits", "1E", std::nullopt},
                                         AloneCase{"two numbers", "1 2", std::nullopt},
                                         AloneCase{"letters", "abc", std::nullopt}),
                         CaseName<AloneCase>);

struct LowBitsCase : NamedCase {
    std::string text;
    int bits;
    // The low bits in two's complement, so a negative number wraps: in four bits -1 is 15, and
    // -2.5 rounds to -2, which is 14.
    unsigned low;
};

class LowBitsOfWholeNumbers : public testing::TestWithParam<LowBitsCase> {};

TEST_P(LowBitsOfWholeNumbers, KeepTheExactLowBitsAfterRoundingHalvesToEven) {
    const LowBitsCase& c = GetParam();
    EXPECT_EQ(LowBitsOfWholeNumber(c.text, c.bits), c.low) << '"' << c.text << '"';
}

// Several rows fail if the text goes through a double or a long long. 2.5000000000000000000001
// would become 2.5 and round to 2 instead of 3, and 18446744073709551617, which is 2 to the 64th
// plus 1, would lose its last 1. The huge exponents do not fit 64 bits themselves: the positive
// one gives a multiple of 16, so its low bits are 0, and the negative one rounds to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LowBitsOfWholeNumbers,
    testing::Values(
        LowBitsCase{"five", "5", 4, 5}, LowBitsCase{"sixteen wraps", "20", 4, 4},
        LowBitsCase{"minus one", "-1", 4, 15}, LowBitsCase{"half down to even", "2.5", 4, 2},
        LowBitsCase{"half up to even", "3.5", 4, 4},
        LowBitsCase{"above half", "2.5000000000000000000001", 4, 3},
        LowBitsCase{"negative half", "-2.5", 4, 14}, LowBitsCase{"negative small", "-0.4", 4, 0},
        LowBitsCase{"no number", "abc", 4, 0}, LowBitsCase{"number then text", " 12abc", 4, 12},
        LowBitsCase{"nine in three bits", "9", 3, 1},
        LowBitsCase{"thirty digits", "123456789012345678901234567890", 4, 2},
        LowBitsCase{"beyond long long", "18446744073709551617", 4, 1},
        LowBitsCase{"exponent", "1E2", 4, 4}, LowBitsCase{"D exponent", "17D0", 4, 1},
        LowBitsCase{"negative exponent", "35e-1", 4, 4},
        LowBitsCase{"huge exponent", "1e999999999999999999999", 4, 0},
        LowBitsCase{"huge negative exponent", "7e-999999999999999999999", 4, 0},
        LowBitsCase{"point only after digits", "7.", 4, 7}),
    CaseName<LowBitsCase>);

struct ShortestCase : NamedCase {
    std::string text;
    std::string shortest;
};

class ShortestDecimals : public testing::TestWithParam<ShortestCase> {};

TEST_P(ShortestDecimals, WriteTheLeadingNumberWithoutExtraDigits) {
    EXPECT_EQ(ShortestDecimal(GetParam().text), GetParam().shortest);
}

// The result is written afresh from the value, not cut out of the text: "1E2" is spelled out as
// 100, and "-0" loses its sign.
INSTANTIATE_TEST_SUITE_P(Table, ShortestDecimals,
                         testing::Values(ShortestCase{"leading zeros", "007", "7"},
                                         ShortestCase{"text after", "12abc", "12"},
                                         ShortestCase{"no number", "abc", "0"},
                                         ShortestCase{"trailing zero", "2.50", "2.5"},
                                         ShortestCase{"negative zero", "-0", "0"},
                                         ShortestCase{"blanks first", "  -3", "-3"},
                                         ShortestCase{"exponent", "1E2", "100"}),
                         CaseName<ShortestCase>);

} // namespace
