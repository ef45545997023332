// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/VoiceSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(VoiceControlPrefix, IsEightCodesInOrder) {
    const std::string prefix = VoiceControlPrefix(96, 114, 88, 5);
    EXPECT_EQ(prefix, std::string({20, 96, 21, 114, 22, 88, 23, 5}));
}

TEST(VoiceControlPrefix, CarriesFullPitchBytes) {
    const std::string prefix = VoiceControlPrefix(0, 127, 255, 15);
    ASSERT_EQ(prefix.size(), 8u);
    EXPECT_EQ(static_cast<unsigned char>(prefix[5]), 255);
    EXPECT_EQ(prefix[1], 0);
}

TEST(VoiceSettings, CodesRangesAndDefaults) {
    EXPECT_EQ(VoiceSettings[Volume].code, 20);
    EXPECT_EQ(VoiceSettings[Speed].code, 21);
    EXPECT_EQ(VoiceSettings[Pitch].code, 22);
    EXPECT_EQ(VoiceSettings[Bend].code, 23);
    EXPECT_EQ(VoiceSettings[Volume].maximum, 127);
    EXPECT_EQ(VoiceSettings[Speed].maximum, 127);
    EXPECT_EQ(VoiceSettings[Pitch].maximum, 255);
    EXPECT_EQ(VoiceSettings[Bend].maximum, 15);
    EXPECT_EQ(VoiceSettings[Volume].defaultValue, 96);
    EXPECT_EQ(VoiceSettings[Speed].defaultValue, 114);
    EXPECT_EQ(VoiceSettings[Pitch].defaultValue, 88);
    EXPECT_EQ(VoiceSettings[Bend].defaultValue, 5);
}

} // namespace
