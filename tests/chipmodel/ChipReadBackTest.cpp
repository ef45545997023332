// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/ChipReadBack.h"

#include <gtest/gtest.h>

namespace {

// Parameter bytes come out as plain decimal numbers: 0x37 after PITCH reads \55 and 0x03 after
// PLAY reads \3. A code with no mnemonic does too, so 0x28 standing on its own reads \40.
TEST(ChipReadBackTest, CodesAsMnemonicText) {
    EXPECT_EQ(MnemonicTextOfCodes(std::string{'\x80', '\x16', '\x37', '\x1D', '\x03', '\x28'}),
              "\\IY \\PITCH \\55 \\PLAY \\3 \\40");
    EXPECT_EQ(MnemonicTextOfCodes(""), "");
}

// The expected fields are the phrase number, its start offset, its length in bytes without the
// terminator, and its text. Phrase 0 has no 0xFF after it and must stop at the last cell.
TEST(ChipReadBackTest, AStoredPhraseRunsToItsTerminatorOrTheEndOfTheMemory) {
    ChipMemory memory;
    memory.fill(0xFF);
    memory[0] = 250;
    // Fills offsets 250 to 255, six cells, which gives the expected length of 6.
    for (int offset = 250; offset < 256; ++offset)
        memory[static_cast<std::size_t>(offset)] = 128;
    memory[1] = 16;
    // Cell 17 keeps the 0xFF of the fill. A reader that looked for 0xFF without skipping
    // parameters would end the phrase here with length 1 instead of 3.
    memory[16] = 0x16; // PITCH with the terminator's value as its parameter
    memory[18] = 129;  // so the phrase goes on after it
    EXPECT_EQ(ReadStoredPhrase(memory, 0),
              (StoredPhrase{0, 250, 6, "\\IY \\IY \\IY \\IY \\IY \\IY"}));
    EXPECT_EQ(ReadStoredPhrase(memory, 1), (StoredPhrase{1, 16, 3, "\\PITCH \\255 \\IH"}));
}

TEST(ChipReadBackTest, WhatEachOffsetHolds) {
    struct Case {
        int offset;
        std::uint8_t value;
        MemoryArea area;
        const char* words;
    };
    // The offsets sit on the borders between areas: 235, 236 and 237 are three different areas,
    // and 238 and 239 are configuration with event cells on both sides. In both event rows the low
    // hexadecimal digit is the phrase number: 0x73 names phrase 3 and 0xD5 phrase 5.
    for (const Case& c : {
             Case{0, 255, MemoryArea::PhraseTable, "phrase 0 empty"},
             Case{3, 40, MemoryArea::PhraseTable, "start of phrase 3"},
             Case{100, 128, MemoryArea::Phrases, "phrase codes"},
             Case{235, 0x7F, MemoryArea::Detune, "detune &H7F (127)"},
             Case{236, 0, MemoryArea::Unused, "unused"},
             Case{237, 0x73, MemoryArea::Events, "Power up & Reset: phrase 3, play"},
             Case{238, 0xFF, MemoryArea::Configuration,
                  "Input #7 style TTL Signal, Input #6 style TTL Signal, Output #0 controlled by "
                  "Chip, Output #1 controlled by Chip, Output #2 controlled by Chip, Auto "
                  "Silence on"},
             Case{239, 0x88, MemoryArea::Configuration,
                  "Output #0 starts Off, Output #1 starts Off, Output #2 starts Off, SCP Node 0"},
             Case{255, 0xD5, MemoryArea::Events,
                  "Input #7 - Goes Low: phrase 5, no play, no clear, no call, no restart"},
         }) {
        EXPECT_EQ(AreaOfOffset(c.offset), c.area) << c.offset;
        EXPECT_EQ(MemoryOffsetInWords(c.offset, c.value), c.words) << c.offset;
    }
}

TEST(ChipReadBackTest, EachCellOfThePhraseAreaSaysWhatItIsToThePhrases) {
    ChipMemory memory;
    memory.fill(0xFF);
    memory[0] = 16;
    memory[2] = 21;
    // Laid from offset 16, these are phrase 0 at 16 to 18 with its terminator at 19, a stray 5 at
    // 20 that no table entry reaches, and phrase 2 at 21 with its terminator at 22.
    const std::string codes = {'\x80', '\x16', '\x37', '\xFF', '\x05', '\x81', '\xFF'};
    std::copy(codes.begin(), codes.end(), memory.begin() + 16);
    memory[30] = 0x80; // after the last terminator: nothing plays it
    const std::vector<std::string> words = MemoryCellsInWords(memory);
    // The checks below index up to 235, so a list of the wrong length has to end the test here.
    ASSERT_EQ(words.size(), static_cast<std::size_t>(ChipMemorySize));
    EXPECT_EQ(words[0], "start of phrase 0");
    EXPECT_EQ(words[1], "phrase 1 empty");
    EXPECT_EQ(words[16], "phrase 0, byte 0: \\IY");
    EXPECT_EQ(words[17], "phrase 0, byte 1: \\PITCH");
    EXPECT_EQ(words[18], "phrase 0, byte 2: the value 55 of \\PITCH");
    EXPECT_EQ(words[19], "end of phrase 0");
    EXPECT_EQ(words[20], "between phrases: played by none");
    EXPECT_EQ(words[21], "phrase 2, byte 0: \\IH");
    EXPECT_EQ(words[22], "end of phrase 2");
    EXPECT_EQ(words[23], "after the last phrase: played by none");
    EXPECT_EQ(words[30], "after the last phrase: played by none");
    EXPECT_EQ(words[235], "detune &HFF (255)");
}

} // namespace
