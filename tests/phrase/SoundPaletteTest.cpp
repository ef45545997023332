// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/SoundPalette.h"

#include "codes/CodeTable.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Holds the table behind the sound palette to its rules: an entry must resolve to a code or a
// note, lie inside its frame and keep clear of its neighbours, and the number of cells in each
// frame is fixed. The first two checks run once per entry, the others walk the whole table. The
// remaining tests take the value boxes: how typed text becomes one byte, and which codes have a
// box at all.
class PaletteEntryTest : public testing::TestWithParam<PaletteEntry> {};

// No cell may silently play nothing: each caption names a code (0 to 255) or a note.
TEST_P(PaletteEntryTest, CaptionFindsACodeOrANote) {
    const PaletteEntry& entry = GetParam();
    // Captions are stored without the backslash that starts a code in the Say Data, so it is put
    // in front for the lookup: IY is looked up as \IY.
    const int code = FindCode("\\" + entry.caption);
    ASSERT_NE(code, NoSuchCode) << entry.index << " " << entry.caption;
    // Results from FirstNoteIndex upwards are notes rather than plain codes, and a note is of use
    // only with a pitch above zero.
    if (code >= FirstNoteIndex) {
        EXPECT_GT(NotePitch(code), 0) << entry.caption;
    }
}

// Every cell stands inside its frame, below the frame's caption.
TEST_P(PaletteEntryTest, CellStandsInsideItsFrame) {
    const PaletteEntry& entry = GetParam();
    // Cell places count from the frame's own corner, so only the frame's width and height matter
    // here, not where it stands in the window.
    const TwipsRect cell = CellRect(entry.place);
    const TwipsRect frame = FrameOf(entry.place.frame).place;
    EXPECT_GE(cell.left, 60) << entry.caption;
    EXPECT_GE(cell.top, 180) << entry.caption;
    EXPECT_LE(cell.right(), frame.width - 60) << entry.caption;
    EXPECT_LE(cell.bottom(), frame.height - 45) << entry.caption;
}

INSTANTIATE_TEST_SUITE_P(EveryIndex, PaletteEntryTest, testing::ValuesIn(SoundPalette()),
                         [](const testing::TestParamInfo<PaletteEntry>& info) {
                             // The index names the test because GoogleTest takes only letters,
                             // digits and underscores there, and a caption such as NTG#1 would be
                             // refused.
                             return "Index" + std::to_string(info.param.index);
                         });

bool Overlap(const TwipsRect& a, const TwipsRect& b) {
    // The comparisons are strict, so rectangles that merely touch, with a.right() equal to b.left,
    // do not overlap.
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

TEST(SoundPalette, CellsAndValueBoxesDoNotOverlap) {
    for (const PaletteEntry& a : SoundPalette()) {
        // Places in different frames have different origins and cannot be compared, hence the test
        // for the same frame. The index test keeps a cell from being held against itself.
        for (const PaletteEntry& b : SoundPalette())
            if (a.index != b.index && a.place.frame == b.place.frame) {
                EXPECT_FALSE(Overlap(CellRect(a.place), CellRect(b.place)))
                    << a.caption << " and " << b.caption;
            }
        for (const ValueBoxLayout& box : ValueBoxes())
            if (a.place.frame == box.place.frame) {
                EXPECT_FALSE(Overlap(CellRect(a.place), ValueBoxRect(box.place, box.width)))
                    << a.caption << " and " << box.name;
            }
    }
}

TEST(SoundPalette, EachIndexOnceAndEachFrameItsCells) {
    std::set<int> indices;
    std::map<PhraseFrame, int> cells;
    for (const PaletteEntry& entry : SoundPalette()) {
        // Inserting into the set reports false when the index is there already, which exposes a
        // duplicate.
        EXPECT_TRUE(indices.insert(entry.index).second) << "twice: " << entry.index;
        ++cells[entry.place.frame];
    }
    const std::map<PhraseFrame, int> expected{{PhraseFrame::Pauses, 9},
                                              {PhraseFrame::Vowels, 12},
                                              {PhraseFrame::Diphthongs, 11},
                                              {PhraseFrame::ResonateNasal, 8},
                                              {PhraseFrame::Rs, 6},
                                              {PhraseFrame::VoicedStops, 12},
                                              {PhraseFrame::VoicelessStops, 9},
                                              {PhraseFrame::VoicelessFricatives, 9},
                                              {PhraseFrame::MusicalScale, 36},
                                              {PhraseFrame::VoicedFricatives, 5},
                                              {PhraseFrame::MiscSounds, 55},
                                              {PhraseFrame::Commands, 4},
                                              {PhraseFrame::Modifiers, 5},
                                              {PhraseFrame::Controls, 1}};
    // Comparing whole maps also catches a frame that has lost all its cells, since it would have
    // no key. The expected counts add up to 182.
    EXPECT_EQ(cells, expected);
}

TEST(SoundPalette, NoteCaptionsAndTooltips) {
    const PaletteEntry* c1 = FindPaletteEntry(196);
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->caption, "NTC1");
    EXPECT_EQ(c1->tooltip, "Set the Pitch to the Frequency for C1");
    const PaletteEntry* gSharp1 = FindPaletteEntry(153);
    ASSERT_NE(gSharp1, nullptr);
    EXPECT_EQ(gSharp1->caption, "NTG#1");
    const PaletteEntry* b3 = FindPaletteEntry(172);
    ASSERT_NE(b3, nullptr);
    EXPECT_EQ(b3->caption, "NTB3");
    EXPECT_EQ(b3->tooltip, "Set the Pitch to the Frequency for B3");
}

struct ValueByteCase : NamedCase {
    const char* text;
    int byte;
};

class ValueBoxByteTest : public testing::TestWithParam<ValueByteCase> {};

TEST_P(ValueBoxByteTest, SendsTheNearestByte) {
    EXPECT_EQ(ValueBoxByte(GetParam().text), GetParam().byte);
}

// Text is read as a number as far as it goes, rounded with halves going to the even neighbour, and
// held to 0 to 255: 2.5 gives 2, 3.5 gives 4, 256 gives 255 and -1 gives 0.
INSTANTIATE_TEST_SUITE_P(Values, ValueBoxByteTest,
                         testing::Values(ValueByteCase{"three digits", "100", 100},
                                         ValueByteCase{"one digit", "7", 7},
                                         ValueByteCase{"empty box", "", 0},
                                         ValueByteCase{"no number", "x", 0},
                                         ValueByteCase{"half rounds down to even", "2.5", 2},
                                         ValueByteCase{"half rounds up to even", "3.5", 4},
                                         ValueByteCase{"largest byte", "255", 255},
                                         ValueByteCase{"just above a byte", "256", 255},
                                         ValueByteCase{"far above a byte", "300", 255},
                                         ValueByteCase{"negative", "-1", 0},
                                         ValueByteCase{"exponent above a byte", "1e9", 255},
                                         ValueByteCase{"number before letters", " 12abc", 12}),
                         CaseName<ValueByteCase>);

TEST(ValueBoxOfCode, TheSixParameterisedCommands) {
    EXPECT_EQ(ValueBoxOfCode(24), ValueBox::PCtrl);
    EXPECT_EQ(ValueBoxOfCode(25), ValueBox::POut);
    EXPECT_EQ(ValueBoxOfCode(26), ValueBox::Repeat);
    EXPECT_EQ(ValueBoxOfCode(28), ValueBox::Call);
    EXPECT_EQ(ValueBoxOfCode(29), ValueBox::Play);
    EXPECT_EQ(ValueBoxOfCode(30), ValueBox::Delay);
    // These include both neighbours of the range, 23 and 31, and the gap at 27, so a plain test
    // for 24 to 30 would fail.
    for (int code : {0, 16, 20, 23, 27, 31, 128})
        EXPECT_EQ(ValueBoxOfCode(code), std::nullopt) << code;
}

} // namespace
