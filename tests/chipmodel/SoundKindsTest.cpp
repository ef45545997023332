// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/SoundKinds.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A run of codes of one kind, as the chip monitor names it, with the length of each before
// speed and modifiers (-1 where each code has its own).
struct KindCase : NamedCase {
    // The rows of the table fill the base's name first and then these fields by position, so their
    // order must match the rows.
    int first;
    // The last code belongs to the run; a run of a single code has first and last equal.
    int last;
    const char* kind;
    int milliseconds;
};

// One test is made for each row of the table, named through CaseName from the name the row
// carries.
class SoundKindsTest : public testing::TestWithParam<KindCase> {};

// The code is added to each message because a row can span many codes, as 32 to 127 does, and the
// row's name alone would not tell which one failed.
TEST_P(SoundKindsTest, EveryCodeOfARunHasItsKindAndLength) {
    const KindCase& c = GetParam();
    for (int code = c.first; code <= c.last; ++code) {
        EXPECT_EQ(SoundKindName(KindOfCode(code)), c.kind) << code;
        // A length of 0 is a real expectation, for codes that make no sound. Only -1 drops the
        // exact check, and then the length must still be above zero.
        if (c.milliseconds >= 0)
            EXPECT_EQ(BaseLength(code), std::chrono::milliseconds(c.milliseconds)) << code;
        else
            EXPECT_GT(BaseLength(code).count(), 0) << code;
    }
}

// The runs follow one another without a gap or overlap from 7 to 255, so moving a border means
// changing two neighbouring rows. Codes 0 to 6 are not covered here. The rows from 128 to 199 have
// lengths of their own and use -1; from 200 to 254 all codes of a run share one length.
INSTANTIATE_TEST_SUITE_P(
    Runs, SoundKindsTest,
    testing::Values(
        KindCase{"fast and slow", 7, 8, "modifier", 0},
        KindCase{"unlisted 9 to 13", 9, 13, "unknown code", 0},
        KindCase{"stress and relax", 14, 15, "modifier", 0}, KindCase{"wait", 16, 16, "wait", 0},
        KindCase{"unlisted 17", 17, 17, "unknown code", 0}, KindCase{"soft", 18, 18, "modifier", 0},
        KindCase{"unlisted 19", 19, 19, "unknown code", 0},
        KindCase{"voice controls", 20, 23, "voice control", 0},
        KindCase{"output pin commands", 24, 25, "command", 0},
        KindCase{"repeat", 26, 26, "modifier", 0},
        KindCase{"unlisted 27", 27, 27, "unknown code", 0},
        KindCase{"commands", 28, 31, "command", 0},
        KindCase{"unlisted 32 to 127", 32, 127, "unknown code", 0},
        KindCase{"vowels", 128, 139, "vowel", -1},
        KindCase{"resonants and nasals", 140, 147, "resonant or nasal", -1},
        KindCase{"R sounds", 148, 153, "R sound", -1},
        KindCase{"diphthongs", 154, 164, "diphthong", -1},
        KindCase{"voiced fricatives", 165, 169, "voiced fricative", -1},
        KindCase{"voiced stops", 170, 181, "voiced stop", -1},
        KindCase{"voiceless fricatives", 182, 190, "voiceless fricative", -1},
        KindCase{"voiceless stops", 191, 199, "voiceless stop", -1},
        KindCase{"robot sounds", 200, 209, "robot sound", 250},
        KindCase{"alarms", 210, 219, "alarm", 500}, KindCase{"beeps", 220, 229, "beep", 150},
        KindCase{"biological sounds", 230, 239, "biological sound", 400},
        KindCase{"touch tones", 240, 251, "touch tone", 100},
        KindCase{"miscellaneous sounds", 252, 254, "miscellaneous sound", 600},
        KindCase{"unlisted 255", 255, 255, "unknown code", 0}),
    CaseName<KindCase>);

} // namespace
