// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/CodeList.h"

#include <gtest/gtest.h>

namespace {

// Checks how a byte string of codes is written out as decimal numbers parted by a comma and a
// blank, first on short strings, then on one of 40000 codes.
TEST(CodeListText, JoinsTheDecimalValues) {
    struct Case {
        std::string codes;
        std::string list;
    };
    const Case cases[] = {
        {"", ""},
        {std::string(1, '\0'), "0"},
        {"\x14\x60\x80", "20, 96, 128"},
        {std::string("\x16\x6e\x00\xff", 4), "22, 110, 0, 255"},
        {"\x14\x60\x15\x72\x16\x58\x17\x05\x80", "20, 96, 21, 114, 22, 88, 23, 5, 128"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeListText(c.codes), c.list);
}

TEST(CodeListText, ListsLongCodeStringsWhole) {
    const std::string codes(40000, '\x07');
    const std::string list = CodeListText(codes);
    // One digit per code and two characters for each of the 39999 gaps make 119998, so nothing
    // follows the last number.
    EXPECT_EQ(list.size(), 40000u + 2u * 39999u);
    EXPECT_EQ(list.substr(0, 4), "7, 7");
    EXPECT_EQ(list.substr(list.size() - 4), "7, 7");
}

} // namespace
