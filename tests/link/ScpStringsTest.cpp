// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ScpStrings.h"
#include "chipmodel/ChipStreamDecoder.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {

// The values sit where the form could slip: 10 and 15 need a leading zero, 16 is the first that
// needs none, and 171 has letters in both places.
TEST(ScpStringsTest, Hex2IsAlwaysTwoUpperCaseDigits) {
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& c : {Case{0, "00"}, Case{10, "0A"}, Case{15, "0F"}, Case{16, "10"},
                          Case{26, "1A"}, Case{171, "AB"}, Case{255, "FF"}})
        EXPECT_EQ(Hex2(static_cast<std::uint8_t>(c.value)), c.text) << c.value;
}

// The offset is decimal without padding and the value is two hexadecimal digits: 26 is 1 * 16 +
// 10, hence 1A. The doubled backslash in the source is one character, which makes ten in all.
TEST(ScpStringsTest, MemoryByteWrites) {
    EXPECT_EQ(MemoryByteWrite(5, 26), "\\05J32H1AN");
    EXPECT_EQ(MemoryByteWrite(5, 26).size(), 10u);
    EXPECT_EQ(MemoryByteWrite(0, 0), "\\00J32H00N");
    EXPECT_EQ(MemoryByteWrite(235, 255), "\\0235J32HFFN");
}

TEST(ScpStringsTest, RegisterWritesCarryTheBlankEvenForZero) {
    EXPECT_EQ(RegisterWrite(7, 96), "\\07J 96NX");
    EXPECT_EQ(RegisterWrite(6, 0), "\\06J 0NX");
    EXPECT_EQ(RegisterWrite(12, 3999), "\\012J 3999NX");
}

// Strings with control characters are given as character codes: 92, 48, 82, 88 spell "\0RX", and
// 85 is "U". The closing 0 of the first is part of the string, which a comparison with a plain
// literal would lose.
TEST(ScpStringsTest, TheFixedStrings) {
    EXPECT_EQ(StopAndResetString(), Bytes({92, 48, 82, 88, 31, 0}));
    EXPECT_EQ(StopString(), "\\0RX");
    EXPECT_EQ(TestString(), Bytes({31, 92, 48, 86, 88}));
    EXPECT_EQ(SyncCharacter(), Bytes({85}));
}

// The detune value is an ordinary memory write to offset 235, with nothing after it.
TEST(ScpStringsTest, TheDetuneWriteEndsAtItsN) {
    EXPECT_EQ(DetuneWrite(255), "\\0235J32HFFN");
    EXPECT_EQ(DetuneWrite(7), "\\0235J32H07N");
}

TEST(ScpStringsTest, AnEepromImageOf17BytesIsSeventeenWritesAndTheV) {
    std::string image;
    // Steps of 15 give 17 different values from 0 to 240, all within a byte, so a value written to
    // the wrong offset shows up.
    for (int i = 0; i < 17; ++i)
        image += static_cast<char>(i * 15);
    const std::string text = EepromPhraseImageWrite(image);

    std::string expected;
    for (int i = 0; i < 17; ++i)
        expected += MemoryByteWrite(i, static_cast<std::uint8_t>(i * 15));
    EXPECT_EQ(text, expected + "\\0VX");
    // Offsets below 10 take one digit, so their writes are a character shorter.
    EXPECT_EQ(text.size(), 10u * 10 + 7u * 11 + 4);
    // Spelled out by hand, since the expected text above comes from MemoryByteWrite itself. The
    // second value is 15, hence 0F.
    EXPECT_EQ(text.substr(0, 20), "\\00J32H00N\\01J32H0FN");

    const auto events = DecodeChipStream(text);
    // An ASSERT, because the loop below indexes the events and must not run past a shorter list.
    ASSERT_EQ(events.size(), 18u);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(events[static_cast<std::size_t>(i)], ChipEvent::Memory(i, i * 15));
    EXPECT_EQ(events.back(), ChipEvent::V());
}

TEST(ScpStringsTest, AnEmptyEepromImageIsTheVAlone) {
    EXPECT_EQ(EepromPhraseImageWrite(""), "\\0VX");
}

// "\0RX", nineteen writes of twelve characters (three-digit offsets, two-digit values), "\0W"
// with its five bytes and "\0VX": 4 + 228 + 8 + 4 characters, whatever the settings.
TEST(ScpStringsTest, TheEventConfigurationWriteHasTheSameLengthWhateverTheSettings) {
    EventConfigurationBytes low;
    EventConfigurationBytes high;
    high.Events.fill(255);
    high.PowerUpEvent = high.Configuration238 = high.Configuration239 = 255;
    EventConfigurationBytes mixed;
    // Multiples of 17 run from 0 to 255 and differ for each event, so swapped events are noticed.
    for (std::size_t e = 0; e < 16; ++e)
        mixed.Events[e] = static_cast<std::uint8_t>(e * 17);
    mixed.PowerUpEvent = 3;
    mixed.Configuration238 = 0x41;
    mixed.Configuration239 = 0x9C;

    for (const auto& bytes : {low, high, mixed}) {
        const std::string text = EventConfigurationWrite(bytes);
        EXPECT_EQ(text.size(), 244u);
        EXPECT_EQ(text.substr(0, 13), "\\0RX\\0240J32H");
        // The last 13 characters are the N of the final memory write, three for "\0W", its five
        // zero bytes and four for "\0VX".
        EXPECT_EQ(text.substr(text.size() - 13), "N\\0W" + std::string(5, '\0') + "\\0VX");
    }

    // The order is checked as well as the content: offsets 240 to 255 come first, then 237, 238
    // and 239, with the reset before them all and W and V after.
    std::vector<ChipEvent> expected{ChipEvent::R()};
    for (int e = 0; e < 16; ++e)
        expected.push_back(ChipEvent::Memory(240 + e, e * 17));
    expected.push_back(ChipEvent::Memory(237, 3));
    expected.push_back(ChipEvent::Memory(238, 0x41));
    expected.push_back(ChipEvent::Memory(239, 0x9C));
    expected.push_back(ChipEvent::W(std::string(5, '\0')));
    expected.push_back(ChipEvent::V());
    EXPECT_EQ(DecodeChipStream(EventConfigurationWrite(mixed)), expected);
}

} // namespace
