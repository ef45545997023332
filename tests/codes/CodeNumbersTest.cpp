// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/ChipCodes.h"
#include "codes/CodeTable.h"

#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

// Every code the program uses by number stands in the code table under its mnemonic.
struct NamedCode : NamedCase {
    // Aggregate initialisation fills the base class first: in NamedCode{"wait", WaitCode,
    // "\\WAIT"} the first text goes to NamedCase and the number lands here.
    int code;
    std::string mnemonic;
};

class CodeByNumber : public testing::TestWithParam<NamedCode> {};

// Looks the pair up from number to name and from name to number, so a constant that no longer
// matches the table fails whichever way it is used.
TEST_P(CodeByNumber, IsTheCodeOfItsMnemonic) {
    const NamedCode& c = GetParam();
    EXPECT_EQ(CodeName(c.code), c.mnemonic);
    EXPECT_EQ(FindCode(c.mnemonic), c.code);
}

// \NTC1 stands at 301 and \NTC2 at 321 in the table, so the octave row also holds NoteOctaveStride
// to 20.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeByNumber,
    testing::Values(
        NamedCode{"first pause", FirstPauseCode, "\\P0"},
        NamedCode{"last pause", LastPauseCode, "\\P6"}, NamedCode{"wait", WaitCode, "\\WAIT"},
        NamedCode{"volume", VolumeCode, "\\VOLUME"}, NamedCode{"speed", SpeedCode, "\\SPEED"},
        NamedCode{"pitch", PitchCode, "\\PITCH"}, NamedCode{"bend", BendCode, "\\BEND"},
        NamedCode{"output control", PCtrlCode, "\\PCTRL"},
        NamedCode{"output state", POutCode, "\\POUT"}, NamedCode{"repeat", RepeatCode, "\\REPEAT"},
        NamedCode{"call", CallCode, "\\CALL"}, NamedCode{"play", PlayCode, "\\PLAY"},
        NamedCode{"delay", DelayCode, "\\DELAY"}, NamedCode{"reset", ResetCode, "\\RESET"},
        NamedCode{"first note", FirstNoteIndex, "\\NTC1"},
        NamedCode{"first note of octave 2", FirstNoteIndex + NoteOctaveStride, "\\NTC2"},
        NamedCode{"last note", LastNoteIndex, "\\NTB3"}),
    CaseName<NamedCode>);

TEST(CodeTakesParameter, OnlyTheVoiceControlsAndTheCommandsTakeOne) {
    // 27 is left out between the two runs because the table has no name for it; the set cannot be
    // replaced by the plain range 20 to 30.
    const std::set<int> withParameter = {20, 21, 22, 23, 24, 25, 26, 28, 29, 30};
    // Runs over the whole byte range so that pauses, speech sounds and unnamed codes are shown to
    // take no parameter.
    for (int code = 0; code <= 255; ++code)
        EXPECT_EQ(CodeTakesParameter(code), withParameter.count(code) == 1) << code;
}

} // namespace
