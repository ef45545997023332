#include "phrase/VoiceSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct TypedCase {
    const char* typed;
    int maximum;
    std::optional<std::string> boxText;
    int sliderValue;
};

class TypedVoiceValueTest : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedVoiceValueTest, BringsTheTypedValueIntoRange) {
    const TypedCase& c = GetParam();
    const TypedVoiceValue result = ApplyTypedVoiceValue(c.typed, c.maximum);
    EXPECT_EQ(result.boxText, c.boxText);
    EXPECT_EQ(result.sliderValue, c.sliderValue);
}

INSTANTIATE_TEST_SUITE_P(
    FocusLoss, TypedVoiceValueTest,
    testing::Values(TypedCase{"200", 127, "127", 127},        // volume above its maximum
                    TypedCase{"300", 255, "255", 255},        // pitch
                    TypedCase{"16", 15, "15", 15},            // bend
                    TypedCase{"-5", 127, "0", 0},             // below zero shows 0
                    TypedCase{"12.5", 127, std::nullopt, 12}, // halves go to the even side
                    TypedCase{"13.5", 127, std::nullopt, 14},
                    TypedCase{"abc", 127, std::nullopt, 0}, // no number reads as 0
                    TypedCase{"  42xyz", 127, std::nullopt, 42},
                    TypedCase{"127.4", 127, "127", 127}, TypedCase{"-0.4", 15, "0", 0},
                    TypedCase{"1e9", 255, "255", 255}, TypedCase{"96", 127, std::nullopt, 96}));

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
