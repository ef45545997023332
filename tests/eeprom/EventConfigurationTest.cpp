// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/EventConfiguration.h"

#include "link/ScpStrings.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Checks the way from event settings to the bytes and the command string that the chip is sent,
// and the fixed names and offsets of rows and options. The encoding table starts from default
// settings, changes them, and compares the result with the default bytes after the matching
// change. The later tests spell out the whole write string, the row captions with their offsets,
// and the option tags. This operator prints the bytes when a comparison fails, and it stands
// outside the unnamed namespace so that GoogleTest can find it.
std::ostream& operator<<(std::ostream& out, const EventConfigurationBytes& bytes) {
    out << "events";
    // The conversion to int matters because a character type would print as a character. The
    // numbers appear in decimal, so 0xD0 is shown as 208.
    for (const auto event : bytes.Events)
        out << ' ' << int(event);
    return out << ", power-up " << int(bytes.PowerUpEvent)
               << ", 238: " << int(bytes.Configuration238)
               << ", 239: " << int(bytes.Configuration239);
}

namespace {

// The bytes of a first opening: no box ticked but "Auto Silence", no option selected.
EventConfigurationBytes FirstOpening() {
    // An event byte holds the phrase number in its low four bits and the boxes above them. In 0xD0
    // (1101 0000) bits 7, 6 and 4 are set while play, clear and restart are unticked, and bit 5 is
    // clear while call is unticked.
    EventConfigurationBytes bytes;
    bytes.Events.fill(0xD0);
    bytes.PowerUpEvent = 0xF0;
    bytes.Configuration238 = 0xC8;
    bytes.Configuration239 = 0x88;
    return bytes;
}

// Both functions are called for every case, and an empty std::function would throw. A case that
// changes nothing therefore still passes a lambda with an empty body.
struct EncodingCase : NamedCase {
    std::function<void(EventSettings&)> change;
    std::function<void(EventConfigurationBytes&)> expected; // what differs from a first opening
};

class EventEncoding : public testing::TestWithParam<EncodingCase> {};

// The nineteen bytes are the sixteen events, the power-up event and the two configuration bytes.
// All of them are compared each time, so a setting that leaks into a foreign byte fails too.
TEST_P(EventEncoding, GivesTheNineteenBytes) {
    const EncodingCase& c = GetParam();
    EventSettings settings;
    c.change(settings);
    EventConfigurationBytes expected = FirstOpening();
    c.expected(expected);
    EXPECT_EQ(EncodeEventConfiguration(settings), expected);
}

// Takes the three box states alike, Greyed included, and leaves the row's phrase as it is.
void AllBoxes(EventRow& row, int value) {
    row.Play = row.Clear = row.Restart = row.Interrupt = value;
}

// Also serves the power-up row, which lies in the same array behind the sixteen input rows.
void Phrase(EventSettings& s, int row, const char* text) {
    s.Rows[static_cast<std::size_t>(row)].PhraseToPlay = text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventEncoding,
    testing::Values(
        EncodingCase{"first opening", [](EventSettings&) {}, [](EventConfigurationBytes&) {}},
        EncodingCase{"row 3 phrase 5 all ticked",
                     [](EventSettings& s) {
                         // Ticking play, clear and restart clears bits 7, 6 and 4, while ticking
                         // call sets bit 5: 0xD5 becomes 0x25. Greyed counts as ticked for the
                         // first three but not for call, which is why the greyed row gives 0x00.
                         AllBoxes(s.Rows[3], Ticked);
                         Phrase(s, 3, "5");
                     },
                     [](EventConfigurationBytes& b) { b.Events[3] = 0x25; }},
        EncodingCase{"row 3 phrase 5 all unticked", [](EventSettings& s) { Phrase(s, 3, "5"); },
                     [](EventConfigurationBytes& b) { b.Events[3] = 0xD5; }},
        EncodingCase{"phrase 20 keeps four bits", [](EventSettings& s) { Phrase(s, 0, "20"); },
                     [](EventConfigurationBytes& b) { b.Events[0] = 0xD4; }},
        EncodingCase{"phrase minus 1", [](EventSettings& s) { Phrase(s, 1, "-1"); },
                     [](EventConfigurationBytes& b) { b.Events[1] = 0xDF; }},
        EncodingCase{"phrase 2.5 rounds down to even",
                     [](EventSettings& s) { Phrase(s, 2, "2.5"); },
                     [](EventConfigurationBytes& b) { b.Events[2] = 0xD2; }},
        EncodingCase{"phrase 3.5 rounds up to even", [](EventSettings& s) { Phrase(s, 2, "3.5"); },
                     [](EventConfigurationBytes& b) { b.Events[2] = 0xD4; }},
        EncodingCase{"phrase text without number", [](EventSettings& s) { Phrase(s, 4, "abc"); },
                     [](EventConfigurationBytes&) {}},
        EncodingCase{"phrase of thirty digits",
                     [](EventSettings& s) { Phrase(s, 5, "123456789012345678901234567899"); },
                     [](EventConfigurationBytes& b) { b.Events[5] = 0xDB; }},
        EncodingCase{"call phrase alone", [](EventSettings& s) { s.Rows[6].Interrupt = Ticked; },
                     [](EventConfigurationBytes& b) { b.Events[6] = 0xF0; }},
        EncodingCase{"greyed boxes tick all but call phrase",
                     [](EventSettings& s) { AllBoxes(s.Rows[15], Greyed); },
                     [](EventConfigurationBytes& b) { b.Events[15] = 0x00; }},
        EncodingCase{"power-up play ticked with phrase 3",
                     [](EventSettings& s) {
                         // For power-up the play box clears bit 7 alone: 0xF0 with phrase 3
                         // becomes 0x73.
                         s.Rows[PowerUpRow].Play = Ticked;
                         Phrase(s, PowerUpRow, "3");
                     },
                     [](EventConfigurationBytes& b) { b.PowerUpEvent = 0x73; }},
        EncodingCase{"power-up phrase 15 unticked",
                     [](EventSettings& s) { Phrase(s, PowerUpRow, "15"); },
                     [](EventConfigurationBytes& b) { b.PowerUpEvent = 0xFF; }},
        EncodingCase{"auto silence unticked", [](EventSettings& s) { s.AutoSilence = Unticked; },
                     [](EventConfigurationBytes& b) { b.Configuration238 = 0xC0; }},
        EncodingCase{"auto silence greyed sets nothing",
                     [](EventSettings& s) { s.AutoSilence = Greyed; },
                     [](EventConfigurationBytes& b) { b.Configuration238 = 0xC0; }},
        EncodingCase{"TTL Signal for input 7", [](EventSettings& s) { s.Options[0] = true; },
                     [](EventConfigurationBytes& b) { b.Configuration238 = 0xD8; }},
        EncodingCase{"TTL Signal for input 6", [](EventSettings& s) { s.Options[2] = true; },
                     [](EventConfigurationBytes& b) { b.Configuration238 = 0xE8; }},
        EncodingCase{"every left button",
                     [](EventSettings& s) {
                         // The left buttons have the even indexes. Those from 0 to 8 set bits in
                         // byte 238 and those from 10 to 14 the low three bits of byte 239, so
                         // 0xC8 becomes 0xFF and 0x88 becomes 0x8F.
                         for (int i = 0; i < OptionButtonCount; i += 2)
                             s.Options[static_cast<std::size_t>(i)] = true;
                     },
                     [](EventConfigurationBytes& b) {
                         b.Configuration238 = 0xFF;
                         b.Configuration239 = 0x8F;
                     }},
        EncodingCase{"every right button sets nothing",
                     [](EventSettings& s) {
                         // A right button leaves its bit clear, just as a pair with no button
                         // selected does, so the bytes cannot tell these two states apart.
                         for (int i = 1; i < OptionButtonCount; i += 2)
                             s.Options[static_cast<std::size_t>(i)] = true;
                     },
                     [](EventConfigurationBytes&) {}},
        EncodingCase{"output 1 on at start", [](EventSettings& s) { s.Options[12] = true; },
                     [](EventConfigurationBytes& b) { b.Configuration239 = 0x8A; }},
        EncodingCase{"output 2 controlled by the chip",
                     [](EventSettings& s) { s.Options[8] = true; },
                     [](EventConfigurationBytes& b) { b.Configuration238 = 0xCC; }},
        EncodingCase{"node 9 keeps three bits", [](EventSettings& s) { s.ScpNode = "9"; },
                     [](EventConfigurationBytes& b) { b.Configuration239 = 0x98; }},
        EncodingCase{"node 7", [](EventSettings& s) { s.ScpNode = "7"; },
                     [](EventConfigurationBytes& b) { b.Configuration239 = 0xF8; }},
        EncodingCase{"node abc", [](EventSettings& s) { s.ScpNode = "abc"; },
                     [](EventConfigurationBytes&) {}}),
    CaseName<EncodingCase>);

// The length adds up from 4 characters for the opening, 19 memory commands of 12 each (228), and
// 12 for the two closing commands, the five zero bytes included.
TEST(EventConfigurationWriteOfAFirstOpening, Is244CharactersInTheChipsOrder) {
    const std::string written = EventConfigurationWrite(EncodeEventConfiguration(EventSettings{}));
    std::string expected = "\\0RX";
    for (int offset = 240; offset <= 255; ++offset)
        expected += "\\0" + std::to_string(offset) + "J32HD0N";
    // The power-up byte and the two configuration bytes have the lowest offsets but are sent after
    // the events. The order is part of what is compared.
    expected += "\\0237J32HF0N\\0238J32HC8N\\0239J32H88N";
    // The zero bytes need the counted constructor, because a plain literal would end at the first
    // of them.
    expected += std::string("\\0W") + std::string(5, '\0') + "\\0VX";
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.size(), 244u);
}

// Each input takes two rows, high before low, so row 14 is 7 * 2 and belongs to input 7 going
// high. Offsets run on from 240 with the row, but the power-up row leaves the series and goes to
// 237.
TEST(EventRows, AreNamedByInputAndEdgeAndGoToTheirOffsets) {
    EXPECT_EQ(EventRowCaption(0), "Input #0 - Goes High");
    EXPECT_EQ(EventRowCaption(1), "Input #0 - Goes Low");
    EXPECT_EQ(EventRowCaption(14), "Input #7 - Goes High");
    EXPECT_EQ(EventRowCaption(15), "Input #7 - Goes Low");
    EXPECT_EQ(EventRowCaption(PowerUpRow), "Power up & Reset");
    EXPECT_EQ(EventOffset(0), 240);
    EXPECT_EQ(EventOffset(15), 255);
    EXPECT_EQ(EventOffset(PowerUpRow), 237);
}

// The tag is the key under which a button is stored. For the input pairs it is crossed: the left
// button, under "TTL Signal", is stored as In7RC. Straightening the names would swap the meaning
// of settings files already written.
TEST(OptionTags, NameEachButtonWithTheInputStyleTagsAgainstTheirColumns) {
    const char* expected[] = {"In7RC",    "In7TTL",     "In6RC",    "In6TTL",
                              "Out0Chip", "Out0Phrase", "Out1Chip", "Out1Phrase",
                              "Out2Chip", "Out2Phrase", "Out0On",   "Out0Off",
                              "Out1On",   "Out1Off",    "Out2On",   "Out2Off"};
    for (int i = 0; i < OptionButtonCount; ++i)
        EXPECT_STREQ(OptionTag(i), expected[i]) << i;
}

} // namespace
