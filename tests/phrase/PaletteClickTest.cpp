// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/PaletteClick.h"

#include "chipfacts/ChipCodes.h"
#include "codes/CodeTable.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

namespace {

// Builds the byte string a row expects, one byte for each value in the order given. A zero counts
// as a byte like the others, so Codes({28, 0}) is two bytes long and differs from Codes({28}).
std::string Codes(std::initializer_list<int> values) {
    std::string codes;
    for (int value : values)
        codes += CodeByte(value);
    return codes;
}

// The voice controls as the sliders stand: volume 50, speed 114, pitch 88, bend 9.
const std::string Controls = Codes({20, 50, 21, 114, 22, 88, 23, 9});

// One row of the table. The name sits in the base, so a row's braces give the name first, then the
// click, then what it must send.
struct ClickCase : NamedCase {
    PaletteClickState click;
    PaletteClickCodes expected;
};

// The click's input. Controls is handed over even when applyControls is false, so a row expecting
// the sound alone proves that PaletteClick itself leaves them out.
PaletteClickState Click(int code, bool repeatPending, bool applyControls,
                        std::string valueBoxText = "") {
    return {code, repeatPending, applyControls, Controls, std::move(valueBoxText)};
}

// The expected outcome. The defaults stand for a plain click: no repeat left pending, no new
// pitch, no voice reset; a row names just what departs from that.
PaletteClickCodes Sends(std::string codes, bool repeatPending = false,
                        std::optional<int> pitch = std::nullopt, bool resetVoice = false) {
    return {std::move(codes), repeatPending, pitch, resetVoice};
}

class PaletteClickTest : public testing::TestWithParam<ClickCase> {};

TEST_P(PaletteClickTest, SendsTheCodesOfTheClick) {
    // The whole result is compared, so a row for a plain sound also fails if a repeat stays
    // pending or the pitch is set.
    EXPECT_EQ(PaletteClick(GetParam().click), GetParam().expected);
}

// Looked up by name; its row expects the pitch pair 22, 55 in place of the note's own code.
const int NoteA1 = FindCode("\\NTA1");

// A pending repeat outranks applyControls: code 128 sends the eight control bytes and then 128,
// but after a repeat just 128, as the controls would otherwise come between the count and its
// sound.
INSTANTIATE_TEST_SUITE_P(
    Table, PaletteClickTest,
    testing::Values(
        ClickCase{"a sound after the controls", Click(128, false, true),
                  Sends(Controls + Codes({128}))},
        ClickCase{"a sound alone when the box is clear", Click(128, false, false),
                  Sends(Codes({128}))},
        ClickCase{"a sound right after a repeat follows its count directly", Click(128, true, true),
                  Sends(Codes({128}))},
        ClickCase{"repeat sends its count and leaves a repeat pending",
                  Click(RepeatCode, false, true, "5"), Sends(Controls + Codes({26, 5}), true)},
        ClickCase{"a repeat after a repeat is pending again", Click(RepeatCode, true, true, "3"),
                  Sends(Codes({26, 3}), true)},
        ClickCase{"a note plays as pitch and moves the pitch slider", Click(NoteA1, false, true),
                  Sends(Controls + Codes({22, 55}), false, 55)},
        ClickCase{"reset sends the controls as they stood and resets them",
                  Click(ResetCode, false, true), Sends(Controls + Codes({31}), false, {}, true)},
        ClickCase{"wait is a code of its own", Click(WaitCode, false, true),
                  Sends(Controls + Codes({16}))},
        ClickCase{"delay sends its box byte", Click(DelayCode, false, false, "100"),
                  Sends(Codes({30, 100}))},
        ClickCase{"a box value above a byte is held at 255", Click(DelayCode, false, false, "300"),
                  Sends(Codes({30, 255}))},
        ClickCase{"a negative box value is held at 0", Click(CallCode, false, false, "-4"),
                  Sends(Codes({28, 0}))},
        ClickCase{"a half rounds to the even neighbour", Click(PlayCode, false, false, "12.5"),
                  Sends(Codes({29, 12}))},
        ClickCase{"a box without a number sends 0", Click(POutCode, false, false, "abc"),
                  Sends(Codes({25, 0}))},
        ClickCase{"a code the table does not know plays only the controls",
                  Click(NoSuchCode, false, true), Sends(Controls)},
        ClickCase{"a code the table does not know after a repeat plays nothing",
                  Click(NoSuchCode, true, true), Sends("")}),
    CaseName<ClickCase>);

} // namespace
