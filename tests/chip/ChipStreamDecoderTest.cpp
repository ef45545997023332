/*
 * Checks how a stream of bytes bound for the chip is split into sound codes, backslash commands
 * and pieces that fit neither. Most tests hand a complete string to DecodeChipStream and compare
 * the events that come out. Two feed a ChipStreamDecoder themselves, to see when an event appears
 * and which bytes it came from.
 */
#include "chip/ChipStreamDecoder.h"
#include "link/ScpStrings.h"

#include <gtest/gtest.h>

namespace {

using Events = std::vector<ChipEvent>;

TEST(ChipStreamDecoderTest, SoundCodesWithTheirParameterBytes) {
    // Codes 20-26 and 28-30 take the next byte whatever it is, even a backslash or 31.
    const std::string bytes = {'\x80', 20, 92, 21, 31, 26, 0, 27, 28, 5, 30, 30, 31, 0, '\xFE'};
    // 20 takes 92, 21 takes 31, 26 takes 0, 28 takes 5 and the first 30 takes the second. 27 takes
    // nothing, and the closing 31 and 0 stand alone because no code before them is waiting for a
    // byte.
    EXPECT_EQ(DecodeChipStream(bytes),
              (Events{ChipEvent::Sound(128), ChipEvent::Sound(20, 92), ChipEvent::Sound(21, 31),
                      ChipEvent::Sound(26, 0), ChipEvent::Sound(27), ChipEvent::Sound(28, 5),
                      ChipEvent::Sound(30, 30), ChipEvent::Sound(31), ChipEvent::Sound(0),
                      ChipEvent::Sound(254)}));
}

TEST(ChipStreamDecoderTest, ScpCommandsAsTheProgramWritesThem) {
    // W carries five raw bytes, built with a count because a zero inside a literal would end the
    // string there.
    const std::string bytes = std::string("\\05J32H1AN") + "\\0235J32HFFN" + "\\07J 96NX" +
                              "\\06J 0NX" + "\\0RX" + "\\0VX" + "\\0W" + std::string(5, '\0');
    // Memory values are hexadecimal, so 1A is 26, while register values are decimal padded with
    // blanks. The number follows the backslash and its 0: \0235 means address 235.
    EXPECT_EQ(DecodeChipStream(bytes),
              (Events{ChipEvent::Memory(5, 26), ChipEvent::Memory(235, 255),
                      ChipEvent::Register(7, 96), ChipEvent::Register(6, 0), ChipEvent::R(),
                      ChipEvent::V(), ChipEvent::W(std::string(5, '\0'))}));
}

TEST(ChipStreamDecoderTest, CodesAndCommandsMixed) {
    EXPECT_EQ(DecodeChipStream(StopAndResetString()),
              (Events{ChipEvent::R(), ChipEvent::Sound(31), ChipEvent::Sound(0)}));
    EXPECT_EQ(DecodeChipStream(TestString()), (Events{ChipEvent::Sound(31), ChipEvent::V()}));
}

TEST(ChipStreamDecoderTest, FedOneByteAtATime) {
    ChipStreamDecoder decoder;
    const std::string bytes = "\\012J 3999NX";
    // Stops one byte short: the N that ends the value yields no event yet, only the final X does.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        decoder.feed(static_cast<std::uint8_t>(bytes[i]));
        EXPECT_TRUE(decoder.Decoded().empty());
        EXPECT_FALSE(decoder.Idle());
    }
    decoder.feed(static_cast<std::uint8_t>(bytes.back()));
    EXPECT_TRUE(decoder.Idle());
    EXPECT_EQ(decoder.TakeEvents(), (Events{ChipEvent::Register(12, 3999)}));
    EXPECT_TRUE(decoder.Decoded().empty());
}

TEST(ChipStreamDecoderTest, WhatFitsNoCommandIsMalformedAndReadingGoesOn) {
    struct Case {
        std::string bytes;
        std::string malformed;
    };
    for (const Case& c : {Case{"\\1RX", "\\1"}, Case{"\\0Q", "\\0Q"}, Case{"\\0RY", "\\0RY"},
                          Case{"\\05J31H00N", "\\05J31H"}, Case{"\\05J32H1aN", "\\05J32H1a"},
                          Case{"\\05J32H1AX", "\\05J32H1AX"}, Case{"\\07J NX", "\\07J N"},
                          Case{"\\07J 9N\x80", "\\07J 9N\x80"}}) {
        // The added 0x81 is sound 129, which shows that decoding has recovered by the end of the
        // input.
        const Events events = DecodeChipStream(c.bytes + "\x81");
        ASSERT_FALSE(events.empty()) << c.bytes;
        // The piece includes the byte that did not fit: \05J31H ends at its H. Bytes after it may
        // give events of their own, so only the first and last events are compared.
        EXPECT_EQ(events.front(), (ChipEvent{ChipEvent::Kind::Malformed, 0, -1, c.malformed}))
            << c.bytes;
        EXPECT_EQ(events.back(), ChipEvent::Sound(129)) << c.bytes;
    }
}

} // namespace

namespace {

TEST(ChipStreamDecoderTest, ABackslashCutsTheCommandBeingReadAndOpensTheNext) {
    struct Case {
        const char* what;
        std::string bytes;
        Events events;
    };
    // A cut piece leaves out the backslash that cut it, since that one opens the next command.
    // Where a parameter or a W byte is due, a backslash is plain data: 0x16 (22) takes it as 92.
    for (const Case& c : {
             Case{"register write cut",
                  "\\07J 9\\0RX",
                  {ChipEvent::Broken("\\07J 9"), ChipEvent::R()}},
             Case{"memory write cut before its N",
                  "\\05J32H1A\\05J32H1AN",
                  {ChipEvent::Broken("\\05J32H1A"), ChipEvent::Memory(5, 26)}},
             Case{"lone backslash", "\\\\0VX", {ChipEvent::Broken("\\"), ChipEvent::V()}},
             Case{"backslash as a parameter stays a parameter",
                  std::string("\x16\\\\0RX"),
                  {ChipEvent::Sound(22, 92), ChipEvent::R()}},
             Case{"backslash among the W bytes is a byte",
                  std::string("\\0W\\\\\\\\\\") + "\x80",
                  {ChipEvent::W("\\\\\\\\\\"), ChipEvent::Sound(128)}},
         })
        EXPECT_EQ(DecodeChipStream(c.bytes), c.events) << c.what;
}

TEST(ChipStreamDecoderTest, EveryEventKeepsTheBytesItCameAs) {
    ChipStreamDecoder decoder;
    decoder.feed(std::string("\x80\x16\x37") + "\\07J 96NX" + "\\0Q" + "\\0RX");
    const std::vector<DecodedEvent> decoded = decoder.TakeDecoded();
    ASSERT_EQ(decoded.size(), 5u);
    EXPECT_EQ(decoded[0].Bytes, "\x80");
    EXPECT_EQ(decoded[1].Bytes, "\x16\x37");
    EXPECT_EQ(decoded[2].Bytes, "\\07J 96NX");
    EXPECT_EQ(decoded[3].Bytes, "\\0Q");
    EXPECT_EQ(decoded[4].Bytes, "\\0RX");
}

} // namespace
