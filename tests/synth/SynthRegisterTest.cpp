// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ScpStrings.h"
#include "synth/EnvelopeControl.h"
#include "synth/SynthRegisters.h"
#include "synth/VolumeIndicator.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace {

// Checks the rules that turn synth settings into numbers and command text, with no window or link
// involved. Register helpers give the number, RegisterWrite makes the command, and the register
// map gives each number its name. The other two tables cover how the envelope switches are packed
// into one value and when the summed volumes raise a warning.
struct WriteCase : NamedCase {
    int registerNumber;
    int value;
    std::string text;
};

class SynthRegisterWrite : public testing::TestWithParam<WriteCase> {};

// Compares the full text: a backslash and 0, the register number without padding, J, a blank, the
// value, then NX. Register 13 with value 31 therefore gives 013J 31NX after the backslash.
TEST_P(SynthRegisterWrite, IsTheCommandTheChipReads) {
    EXPECT_EQ(RegisterWrite(GetParam().registerNumber, GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SynthRegisterWrite,
    testing::Values(WriteCase{"master volume 96", MasterVolumeRegister, 96, "\\07J 96NX"},
                    WriteCase{"distortion 0 keeps the blank", LevelRegister(0), 0, "\\06J 0NX"},
                    WriteCase{"volume 31 of oscillator 3", VolumeRegister(3), 31, "\\013J 31NX"},
                    WriteCase{"frequency 3999 of oscillator 1", FrequencyRegister(1), 3999,
                              "\\01J 3999NX"},
                    WriteCase{"envelope frequency 88", FrequencyRegister(0), 88, "\\00J 88NX"},
                    WriteCase{"envelope control 67", EnvelopeControlRegister, 67, "\\08J 67NX"}),
    CaseName<WriteCase>);

TEST(SynthRegisterMap, NamesEveryRegisterTheWindowWritesAndNoOther) {
    std::set<int> numbers;
    for (const SynthRegister& entry : SynthRegisters) {
        // insert reports false for a number already in the set, so a register listed twice fails
        // here and its number is printed.
        EXPECT_TRUE(numbers.insert(entry.number).second) << entry.number;
        EXPECT_EQ(SynthRegisterName(entry.number), entry.name);
    }
    // Comparing whole sets catches a missing register as well as an extra one; 9 and 10 are left
    // out and must have empty names.
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15}));
    EXPECT_EQ(SynthRegisterName(9), "");
    EXPECT_EQ(SynthRegisterName(10), "");
    EXPECT_EQ(SynthRegisterName(VolumeRegister(2)), "Oscillator #2 Volume");
    EXPECT_EQ(SynthRegisterName(LevelRegister(1)), "Master Volume");
}

struct EnvelopeCase : NamedCase {
    std::optional<EnvelopeType> type;
    bool oneHalfEnveloped;
    bool enveloped;
    int value;
};

class EnvelopeValue : public testing::TestWithParam<EnvelopeCase> {};

// The type takes the values 0 to 3, enveloped adds 64 and one half enveloped adds 128.
TEST_P(EnvelopeValue, TypeInTheLowBitsSwitchesAbove) {
    const EnvelopeCase& c = GetParam();
    EXPECT_EQ(EnvelopeControlValue(c.type, c.oneHalfEnveloped, c.enveloped), c.value);
}

// Square with both switches is 3 + 64 + 128 = 195, and sine with one half is 1 + 128 = 129. With
// no type chosen the low bits stay 0, the same as saw, so enveloped alone gives 64.
INSTANTIATE_TEST_SUITE_P(
    Table, EnvelopeValue,
    testing::Values(EnvelopeCase{"saw alone", EnvelopeType::Saw, false, false, 0},
                    EnvelopeCase{"sine alone", EnvelopeType::Sine, false, false, 1},
                    EnvelopeCase{"triangle alone", EnvelopeType::Triangle, false, false, 2},
                    EnvelopeCase{"square enveloped", EnvelopeType::Square, false, true, 67},
                    EnvelopeCase{"saw with both", EnvelopeType::Saw, true, true, 192},
                    EnvelopeCase{"square with both", EnvelopeType::Square, true, true, 195},
                    EnvelopeCase{"sine one half", EnvelopeType::Sine, true, false, 129},
                    EnvelopeCase{"no type counts as saw", std::nullopt, false, true, 64}),
    CaseName<EnvelopeCase>);

struct IndicatorCase : NamedCase {
    int volume1, volume2, volume3;
    IndicatorLevel indicator;
};

class VolumeIndicatorRule : public testing::TestWithParam<IndicatorCase> {};

TEST_P(VolumeIndicatorRule, WarnsFromTheSumOfTheFirstThree) {
    const IndicatorCase& c = GetParam();
    EXPECT_EQ(VolumeIndicatorFor(c.volume1, c.volume2, c.volume3), c.indicator);
}

// The rows sit on both sides of each threshold: 59 is still normal, 60 to 63 is yellow, and 64
// turns red. Three volumes at 31 sum to 93, which stays red.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeIndicatorRule,
    testing::Values(IndicatorCase{"sum 59", 20, 20, 19, IndicatorLevel::Normal},
                    IndicatorCase{"sum 60", 20, 20, 20, IndicatorLevel::Yellow},
                    IndicatorCase{"sum 63", 21, 21, 21, IndicatorLevel::Yellow},
                    IndicatorCase{"sum 64", 22, 21, 21, IndicatorLevel::Red},
                    IndicatorCase{"all silent", 0, 0, 0, IndicatorLevel::Normal},
                    IndicatorCase{"all loudest", 31, 31, 31, IndicatorLevel::Red}),
    CaseName<IndicatorCase>);

} // namespace
