// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/DetuneValue.h"

#include <gtest/gtest.h>

namespace {

TEST(DetuneValueTest, HexDigitsAfterTheUpperCaseStartModulo256) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Reading stops at the first character that is no hex digit: "&H7G" gives 7 and "&H 5" gives
    // 0. 0x1FF is 511, which leaves 255; seventeen digits exceed 64 bits, yet the low byte 0x12
    // must survive.
    for (const Case& c :
         {Case{"&HFF", 255}, Case{"&H80", 128}, Case{"&H", 0}, Case{"&H1FF", 255}, Case{"&H7G", 7},
          Case{"&H0A", 10}, Case{"&Hff", 255}, Case{"&H100", 0}, Case{"&H 5", 0},
          Case{"&H123456789ABCDEF12", 0x12}, Case{"&h80", std::nullopt}, Case{"FF", std::nullopt},
          Case{" &HFF", std::nullopt}, Case{"", std::nullopt}, Case{"&", std::nullopt}}) {
        const auto value = ReadDetuneValue(c.text);
        // A refused text stays nullopt, distinct from a value of 0.
        const std::optional<int> read = value ? std::optional<int>(*value) : std::nullopt;
        EXPECT_EQ(read, c.value) << c.text;
    }
}

} // namespace
