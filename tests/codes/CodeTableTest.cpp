// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/CodeTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

namespace {

// The chip's names as its data sheet lists them: first index and the names that follow it.
struct NameRun {
    int first;
    // Names parted by blanks. The name at position k, counted from 0, belongs to index first + k:
    // in the run that starts at 14, \WAIT is at position 2 and so has index 16.
    const char* names;
};

// A run cannot hold a gap, so an index without a name ends it and the next name starts a new one;
// \SOFT stands alone because 17 and 19 have no name. A name dropped from the middle of a run would
// shift the names behind it down by one index.
const std::vector<NameRun> ListedNames = {
    {0, "\\P0 \\P1 \\P2 \\P3 \\P4 \\P5 \\P6"},
    {7, "\\FAST \\SLOW"},
    {14, "\\STRESS \\RELAX \\WAIT"},
    {18, "\\SOFT"},
    {20, "\\VOLUME \\SPEED \\PITCH \\BEND"},
    {24, "\\PCTRL \\POUT \\REPEAT"},
    {28, "\\CALL \\PLAY \\DELAY"},
    {31, "\\RESET"},
    {128, "\\IY \\IH \\EY \\EH \\AY \\AX \\UX \\AW \\OH \\OW \\UH \\UW"},
    {140, "\\MM \\NE \\NO \\NGE \\NGO \\LE \\LO \\WW"},
    {148, "\\RR \\IYRR \\EYRR \\AXRR \\AWRR \\OWRR"},
    {154, "\\EYIY \\OHIY \\OWIY \\OHIH \\IYEH \\EHLE \\IYUW \\AXUW \\IHWW \\AYWW \\OWWW"},
    {165, "\\JH \\VV \\ZZ \\ZH \\DH"},
    {170, "\\BE \\BO \\EB \\OB \\DE \\DO \\ED \\OD \\GE \\GO \\EG \\OG"},
    {182, "\\CH \\HE \\HO \\WH \\FF \\SE \\SO \\SH \\TH"},
    {191, "\\TT \\TU \\TS \\KE \\KO \\EK \\OK \\PE \\PO"},
    {200, "\\R0 \\R1 \\R2 \\R3 \\R4 \\R5 \\R6 \\R7 \\R8 \\R9"},
    {210, "\\A0 \\A1 \\A2 \\A3 \\A4 \\A5 \\A6 \\A7 \\A8 \\A9"},
    {220, "\\B0 \\B1 \\B2 \\B3 \\B4 \\B5 \\B6 \\B7 \\B8 \\B9"},
    {230, "\\C0 \\C1 \\C2 \\C3 \\C4 \\C5 \\C6 \\C7 \\C8 \\C9"},
    {240, "\\D0 \\D1 \\D2 \\D3 \\D4 \\D5 \\D6 \\D7 \\D8 \\D9 \\D10 \\D11"},
    {252, "\\M0 \\M1 \\M2"},
    {301, "\\NTC1 \\NTC#1 \\NTD1 \\NTD#1 \\NTE1 \\NTF1 \\NTF#1 \\NTG1 \\NTG#1 \\NTA1 \\NTA#1 "
          "\\NTB1"},
    {321, "\\NTC2 \\NTC#2 \\NTD2 \\NTD#2 \\NTE2 \\NTF2 \\NTF#2 \\NTG2 \\NTG#2 \\NTA2 \\NTA#2 "
          "\\NTB2"},
    {341, "\\NTC3 \\NTC#3 \\NTD3 \\NTD#3 \\NTE3 \\NTF3 \\NTF#3 \\NTG3 \\NTG#3 \\NTA3 \\NTA#3 "
          "\\NTB3"},
};

// Index -> expected name for every index; unlisted ones stay empty.
std::vector<std::string> ExpectedTable() {
    std::vector<std::string> table(CodeTableSize);
    for (const NameRun& run : ListedNames) {
        std::istringstream names(run.names);
        // Moves on by one for each name read. The write through it is not range-checked, so a run
        // has to end below CodeTableSize.
        int index = run.first;
        for (std::string name; names >> name;)
            table[index++] = name;
    }
    return table;
}

class CodeTableTest : public testing::Test {};

TEST_F(CodeTableTest, EveryEntryHoldsItsListedNameOrNothing) {
    const std::vector<std::string> expected = ExpectedTable();
    for (int index = 0; index < CodeTableSize; ++index)
        EXPECT_EQ(CodeName(index), expected[index]) << "index " << index;
}

// States the gaps by number, apart from ListedNames, so a name missing from both the table and
// that list still shows up. Comparing whole sets catches a lost name as well as a gap that was
// filled.
TEST_F(CodeTableTest, UnlistedIndicesAreExactlyTheGaps) {
    std::set<int> empty;
    for (int index = 0; index < CodeTableSize; ++index)
        if (CodeName(index).empty())
            empty.insert(index);
    std::set<int> gaps = {17, 19, 27, 255};
    // Both ends of a pair belong to the gap. The last range ends at 400, the final index of a
    // table of 401 entries.
    const std::vector<std::pair<int, int>> ranges = {{9, 13},    {32, 127},  {256, 300},
                                                     {313, 320}, {333, 340}, {353, 400}};
    for (const auto& [first, last] : ranges)
        for (int index = first; index <= last; ++index)
            gaps.insert(index);
    EXPECT_EQ(empty, gaps);
}

// Goes from index to name and back. If two entries had the same name, FindCode could return just
// one of their indices and the other would fail here.
TEST_F(CodeTableTest, EveryListedNameFindsItsOwnIndex) {
    for (int index = 0; index < CodeTableSize; ++index) {
        const std::string name = CodeName(index);
        if (name.empty())
            continue;
        EXPECT_EQ(FindCode(name), index) << name;
        std::string lower = name;
        // std::tolower takes an int that must fit an unsigned char or be EOF, and a plain char may
        // be negative, hence the inner cast.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(FindCode(lower), index) << lower;
    }
}

TEST_F(CodeTableTest, FindCodeCases) {
    struct Case {
        const char* name;
        int index;
    };
    // The backslash is part of the name and blanks are not trimmed, so "IY" and "\\IY " find
    // nothing, while letter case makes no difference.
    const Case cases[] = {
        {"\\iy", 128},
        {"\\IY", 128},
        {"\\Iy", 128},
        {"\\NTA2", 330},
        {"\\NTA#2", 331},
        {"\\ntc#1", 302},
        {"\\P0", 0},
        {"\\XX", NoSuchCode},
        {"IY", NoSuchCode},
        {"\\IY ", NoSuchCode},
        {"\\", NoSuchCode},
        // An empty name is no name: it must not find one of the unlisted (empty) entries.
        {"", NoSuchCode},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCode(c.name), c.index) << '"' << c.name << '"';
}

// -1 and CodeTableSize lie just outside the two ends of the table. They give an empty name, the
// same answer as the unnamed index 9 inside it.
TEST_F(CodeTableTest, CodeNameCases) {
    EXPECT_EQ(CodeName(22), "\\PITCH");
    EXPECT_EQ(CodeName(20), "\\VOLUME");
    EXPECT_EQ(CodeName(21), "\\SPEED");
    EXPECT_EQ(CodeName(23), "\\BEND");
    EXPECT_EQ(CodeName(9), "");
    EXPECT_EQ(CodeName(-1), "");
    EXPECT_EQ(CodeName(CodeTableSize), "");
    EXPECT_EQ(CodeName(100000), "");
}

// 0 means that the index is no note. The cases sit at the borders: 301 and 352 are the first and
// last notes, while 300, 313, 320 and 353 lie directly beside an octave's twelve entries.
TEST_F(CodeTableTest, NotePitchCases) {
    EXPECT_EQ(NotePitch(330), 110);
    EXPECT_EQ(NotePitch(327), 93);
    EXPECT_EQ(NotePitch(313), 0);
    EXPECT_EQ(NotePitch(22), 0);
    EXPECT_EQ(NotePitch(300), 0);
    EXPECT_EQ(NotePitch(320), 0);
    EXPECT_EQ(NotePitch(353), 0);
    EXPECT_EQ(NotePitch(-5), 0);
    EXPECT_EQ(NotePitch(301), 33);
    EXPECT_EQ(NotePitch(352), 247);
}

// Every pitch is the note's equal-tempered frequency (A of octave 2 at 110 Hz) rounded, with
// the one exception of F sharp of octave 2.
TEST_F(CodeTableTest, NotePitchesAreTheRoundedFrequencies) {
    for (int octave = 1; octave <= 3; ++octave) {
        for (int n = 1; n <= 12; ++n) {
            // Octaves start 20 apart and n counts the semitones from C as 1: A of octave 2 has n =
            // 10 and index 300 + 20 + 10 = 330.
            const int index = 300 + 20 * (octave - 1) + n;
            // Zero for index 330. C of octave 1 gives -12 - 9 = -21, and 110 * 2^(-21/12) is about
            // 32.7, which rounds to the 33 expected at index 301.
            const int semitonesFromA2 = 12 * (octave - 2) + (n - 10);
            const double hertz = 110.0 * std::pow(2.0, semitonesFromA2 / 12.0);
            // Index 327 lies three semitones below that A, at about 92.499 Hz. Rounding would give
            // 92, but the table is expected to hold 93.
            const int expected = index == 327 ? 93 : static_cast<int>(std::lround(hertz));
            EXPECT_EQ(NotePitch(index), expected) << CodeName(index);
        }
    }
}

} // namespace
