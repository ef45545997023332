// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/ToneTools.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Checks the arithmetic behind the tone tools on plain numbers and text. CappedAt limits a value,
// AdjustedTone scales one by a percentage, and Harmonised moves a frequency to a multiple of a
// base. HarmonicBase reads such a base from typed text and refuses what cannot serve as one.
TEST(CapHelper, ReturnsTheSmallerOfValueAndMaximum) {
    EXPECT_EQ(CappedAt(4000, 3999), 3999);
    EXPECT_EQ(CappedAt(12, 31), 12);
    EXPECT_EQ(CappedAt(31, 31), 31);
}

// All four members are int and rows fill them in this order, so a swap would compile and quietly
// change what is tested.
struct AdjustCase : NamedCase {
    int base;
    int adjust;
    int cap;
    int tone;
};

class ToneAdjust : public testing::TestWithParam<AdjustCase> {};

TEST_P(ToneAdjust, ScalesTheBaseRoundsHalvesToEvenAndCaps) {
    const AdjustCase& c = GetParam();
    EXPECT_EQ(AdjustedTone(c.base, c.adjust, c.cap), c.tone);
}

// The adjustment is a percentage: 440 at 150 is 440 * 150 / 100 = 660. Exact halves go to the even
// neighbour, so 4.5 gives 4, 1.5 gives 2 and 0.5 gives 0. The cap comes into play on the scaled
// value: 3000 at 200 is 6000, held to 3999.
INSTANTIATE_TEST_SUITE_P(
    Table, ToneAdjust,
    testing::Values(AdjustCase{"440 at 150", 440, 150, HighestFrequency, 660},
                    AdjustCase{"300 at 150", 300, 150, HighestFrequency, 450},
                    AdjustCase{"0 at 150", 0, 150, HighestFrequency, 0},
                    AdjustCase{"440 at 200", 440, 200, HighestFrequency, 880},
                    AdjustCase{"300 at 200", 300, 200, HighestFrequency, 600},
                    AdjustCase{"3000 at 200 capped", 3000, 200, HighestFrequency, 3999},
                    AdjustCase{"volume 20 at 150", 20, 150, HighestVolume, 30},
                    AdjustCase{"volume 3 at 150, 4.5 to 4", 3, 150, HighestVolume, 4},
                    AdjustCase{"volume 1 at 150, 1.5 to 2", 1, 150, HighestVolume, 2},
                    AdjustCase{"volume 20 at 50", 20, 50, HighestVolume, 10},
                    AdjustCase{"volume 3 at 50, 1.5 to 2", 3, 50, HighestVolume, 2},
                    AdjustCase{"volume 1 at 50, 0.5 to 0", 1, 50, HighestVolume, 0},
                    AdjustCase{"volume 31 at 200 capped", 31, 200, HighestVolume, 31},
                    AdjustCase{"at 0 silent", 3999, 0, HighestFrequency, 0}),
    CaseName<AdjustCase>);

struct HarmoniseCase : NamedCase {
    int frequency;
    double h;
    int harmonised;
};

class Harmonise : public testing::TestWithParam<HarmoniseCase> {};

TEST_P(Harmonise, MovesToTheNearestMultiple) {
    const HarmoniseCase& c = GetParam();
    EXPECT_EQ(Harmonised(c.frequency, c.h), c.harmonised);
}

// The nearest multiple is chosen first: 300 / 110 is about 2.7, so 3 * 110 = 330. A tie there goes
// up, as 55 / 110 = 0.5 gives 110. A fractional product is then rounded: 3 * 110.5 = 331.5 gives
// 332. With the tiny base the multiple is about 4.4e11, more than a 32-bit int holds, yet 440 must
// come back.
INSTANTIATE_TEST_SUITE_P(
    Table, Harmonise,
    testing::Values(HarmoniseCase{"300 to 330", 300, 110, 330},
                    HarmoniseCase{"1000 to 990", 1000, 110, 990},
                    HarmoniseCase{"55 half way goes up", 55, 110, 110},
                    HarmoniseCase{"54 goes down to 0", 54, 110, 0},
                    HarmoniseCase{"fractional base rounds halves to even", 300, 110.5, 332},
                    HarmoniseCase{"above 3999 capped", 3990, 1000, 3999},
                    HarmoniseCase{"huge base gives 0", 3999, std::numeric_limits<double>::max(), 0},
                    HarmoniseCase{"tiny base keeps the frequency", 440, 1e-9, 440}),
    CaseName<HarmoniseCase>);

struct BaseCase : NamedCase {
    std::string text;
    std::optional<double> h;
};

class HarmoniseBase : public testing::TestWithParam<BaseCase> {};

TEST_P(HarmoniseBase, IsAPositiveNumberFillingTheBox) {
    // Comparing optionals keeps a refusal apart from a number: nullopt does not equal 0.0.
    EXPECT_EQ(HarmonicBase(GetParam().text), GetParam().h);
}

// Blanks around the number are allowed, but anything after it is not, so 110x is refused instead
// of being read as 110. Zero and negative numbers are refused as well.
INSTANTIATE_TEST_SUITE_P(Table, HarmoniseBase,
                         testing::Values(BaseCase{"110", "110", 110.0},
                                         BaseCase{"blanks around", " 55.5 ", 55.5},
                                         BaseCase{"empty", "", std::nullopt},
                                         BaseCase{"zero", "0", std::nullopt},
                                         BaseCase{"negative", "-110", std::nullopt},
                                         BaseCase{"letters after", "110x", std::nullopt},
                                         BaseCase{"letters", "abc", std::nullopt}),
                         CaseName<BaseCase>);

} // namespace
