/*
 * Checks how text is read as numbers, with two tables of cases. The first takes the number at the
 * start of a text and passes over what follows, once as a double and once as a whole number. The
 * second accepts a text when it is one number with nothing but blanks around it.
 */
#include "platform/NumberReading.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct NumberCase {
    std::string text;
    double number;
    long long whole;
};

// GoogleTest finds this through the type's namespace, so it has to stay beside NumberCase; a
// failing case then prints its text.
void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class NumberReading : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberReading, ReadsTheLeadingNumber) {
    const NumberCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(ReadWholeNumber(c.text), c.whole) << '"' << c.text << '"';
}

// Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and .5 gives 0. D marks an
// exponent as E does, and a text without a number reads as 0.
INSTANTIATE_TEST_SUITE_P(Table, NumberReading,
                         testing::Values(NumberCase{"12.5", 12.5, 12}, NumberCase{"13.5", 13.5, 14},
                                         NumberCase{"  7x", 7, 7}, NumberCase{"1E2", 100, 100},
                                         NumberCase{"1D2", 100, 100}, NumberCase{"abc", 0, 0},
                                         NumberCase{"-5", -5, -5}, NumberCase{".5", 0.5, 0},
                                         NumberCase{"", 0, 0}));

struct AloneCase {
    const char* what;
    std::string text;
    // No value means the text was refused, which is different from a text that reads as 0.
    std::optional<double> number;
};

class NumberAlone : public testing::TestWithParam<AloneCase> {};

TEST_P(NumberAlone, IsANumberOnlyWhenNothingElseFollows) {
    EXPECT_EQ(ReadNumberAlone(GetParam().text), GetParam().number) << '"' << GetParam().text << '"';
}

// "1E" is refused whole, not read as 1 with a letter after it.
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

} // namespace
