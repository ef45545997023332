// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/VoiceSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Pins the eight bytes that set the voice, each control code followed by its value in the order
// volume, speed, pitch, bend, and the code, maximum and default of each setting.
TEST(VoiceControlPrefix, IsEightCodesInOrder) {
    const std::string prefix = VoiceControlPrefix(96, 114, 88, 5);
    EXPECT_EQ(prefix, std::string({20, 96, 21, 114, 22, 88, 23, 5}));
}

TEST(VoiceControlPrefix, CarriesFullPitchBytes) {
    const std::string prefix = VoiceControlPrefix(0, 127, 255, 15);
    ASSERT_EQ(prefix.size(), 8u);
    // Where char is signed, 255 would read back as -1, so the byte is made unsigned before
    // comparing.
    EXPECT_EQ(static_cast<unsigned char>(prefix[5]), 255);
    // A value of zero is a real byte in the middle of the string, so the length must come from
    // size(), not from a terminator.
    EXPECT_EQ(prefix[1], 0);
}

TEST(VoiceSettings, CodesRangesAndDefaults) {
    using enum VoiceSettingIndex;
    EXPECT_EQ(VoiceSettingOf(Volume).code, 20);
    EXPECT_EQ(VoiceSettingOf(Speed).code, 21);
    EXPECT_EQ(VoiceSettingOf(Pitch).code, 22);
    EXPECT_EQ(VoiceSettingOf(Bend).code, 23);
    EXPECT_EQ(VoiceSettingOf(Volume).maximum, 127);
    EXPECT_EQ(VoiceSettingOf(Speed).maximum, 127);
    EXPECT_EQ(VoiceSettingOf(Pitch).maximum, 255);
    EXPECT_EQ(VoiceSettingOf(Bend).maximum, 15);
    EXPECT_EQ(VoiceSettingOf(Volume).defaultValue, 96);
    EXPECT_EQ(VoiceSettingOf(Speed).defaultValue, 114);
    EXPECT_EQ(VoiceSettingOf(Pitch).defaultValue, 88);
    EXPECT_EQ(VoiceSettingOf(Bend).defaultValue, 5);
}

} // namespace
