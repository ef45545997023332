// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/EncodeSayData.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EncodeSayData, EncodesAsTheChipExpects) {
    TempFolder folder;
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_EQ(EncodeSayData("\\IY \\EH", dictionary), "\x80\x83");
    EXPECT_EQ(EncodeSayData("\\NTC#1", dictionary), "\x16\x23");
}

// Words go through the dictionary, nested entries too, and the pauses of blanks and commas
// become their codes.
TEST(EncodeSayData, WordsAndPausesBecomeTheirCodes) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\n"
                                 "hello=\\HE \\EH \\LE \\OW\n"
                                 "greeting=hello  \\NTA2\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    // HE EH LE OW, then P2 for the comma, then IY.
    EXPECT_EQ(EncodeSayData("Hello, \\IY", dictionary), "\xB7\x83\x91\x89\x02\x80");
    // The two blanks inside the entry are P6; the note is PITCH and its pitch.
    EXPECT_EQ(EncodeSayData("greeting", dictionary), std::string("\xB7\x83\x91\x89\x06\x16\x6E"));
    EXPECT_EQ(EncodeSayData("unknown", dictionary), "");
}

} // namespace
