// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialSettings.h"

#include <gtest/gtest.h>

namespace {

// Reads a settings text of rate, parity, data bits and stop bits into its four values, or into
// nothing when a part is wrong; a capital parity letter comes out small.
TEST(SerialSettingsTest, ReadsTheFourParts) {
    EXPECT_EQ(ParseSerialSettings("9600,n,8,1"), (SerialSettings{9600, 'n', 8, 1}));
    EXPECT_EQ(ParseSerialSettings("19200,N,8,1"), (SerialSettings{19200, 'n', 8, 1}));
    EXPECT_EQ(ParseSerialSettings("2400,e,7,2"), (SerialSettings{2400, 'e', 7, 2}));
}

// Later rows spoil the other parts or their number; 99999999999 is whole and positive but exceeds
// 32 bits.
TEST(SerialSettingsTest, RefusesWhatIsNotAPositiveWholeRate) {
    for (const char* text : {",n,8,1", "0,n,8,1", "-9600,n,8,1", "9600.5,n,8,1", "fast,n,8,1",
                             "9600 baud,n,8,1", "99999999999,n,8,1", "9600,x,8,1", "9600,n,9,1",
                             "9600,n,8,3", "9600,n,8", "9600,n,8,1,1", ""})
        EXPECT_EQ(ParseSerialSettings(text), std::nullopt) << text;
}

} // namespace
