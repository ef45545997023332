// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/ChipStreamDecoder.h"
#include "link/ScpStrings.h"

#include <gtest/gtest.h>

namespace {

using Events = std::vector<ChipEvent>;

// Code 27 sits among the codes with parameters but takes none, so the 28 after it is a code of its
// own. The 31 after 21 is a parameter, while the later 31 is a sound code.
TEST(ChipStreamDecoderTest, SoundCodesWithTheirParameterBytes) {
    // Codes 20-26 and 28-30 take the next byte whatever it is, even a backslash or 31.
    const std::string bytes = {'\x80', 20, 92, 21, 31, 26, 0, 27, 28, 5, 30, 30, 31, 0, '\xFE'};
    EXPECT_EQ(DecodeChipStream(bytes),
              (Events{ChipEvent::Sound(128), ChipEvent::Sound(20, 92), ChipEvent::Sound(21, 31),
                      ChipEvent::Sound(26, 0), ChipEvent::Sound(27), ChipEvent::Sound(28, 5),
                      ChipEvent::Sound(30, 30), ChipEvent::Sound(31), ChipEvent::Sound(0),
                      ChipEvent::Sound(254)}));
}

TEST(ChipStreamDecoderTest, ScpCommandsAsTheProgramWritesThem) {
    // The number after the backslash and 0 is decimal, and the memory value after H is
    // hexadecimal: H1A gives 26 and HFF gives 255. The five bytes after W are built with a count
    // because a literal would end at its first zero byte.
    const std::string bytes = std::string("\\05J32H1AN") + "\\0235J32HFFN" + "\\07J 96NX" +
                              "\\06J 0NX" + "\\0RX" + "\\0VX" + "\\0W" + std::string(5, '\0');
    EXPECT_EQ(DecodeChipStream(bytes),
              (Events{ChipEvent::Memory(5, 26), ChipEvent::Memory(235, 255),
                      ChipEvent::Register(7, 96), ChipEvent::Register(6, 0), ChipEvent::R(),
                      ChipEvent::V(), ChipEvent::W(std::string(5, '\0'))}));
}

TEST(ChipStreamDecoderTest, CodesAndCommandsMixed) {
    // The strings the program sends mix both forms: an SCP command followed by plain codes, and a
    // plain code followed by a command.
    EXPECT_EQ(DecodeChipStream(StopAndResetString()),
              (Events{ChipEvent::R(), ChipEvent::Sound(31), ChipEvent::Sound(0)}));
    EXPECT_EQ(DecodeChipStream(TestString()), (Events{ChipEvent::Sound(31), ChipEvent::V()}));
}

TEST(ChipStreamDecoderTest, FedOneByteAtATime) {
    ChipStreamDecoder decoder;
    const std::string bytes = "\\012J 3999NX";
    // Stops one byte short of the end: until the closing X arrives the decoder must report nothing
    // and must not call itself idle.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        decoder.feed(static_cast<std::uint8_t>(bytes[i]));
        EXPECT_TRUE(decoder.Decoded().empty());
        EXPECT_FALSE(decoder.Idle());
    }
    decoder.feed(static_cast<std::uint8_t>(bytes.back()));
    EXPECT_TRUE(decoder.Idle());
    // Taking the events also empties the decoder, which the next check relies on.
    EXPECT_EQ(decoder.TakeEvents(), (Events{ChipEvent::Register(12, 3999)}));
    EXPECT_TRUE(decoder.Decoded().empty());
}

// What was read of the command becomes one Broken event, and the byte that did not fit is then
// decoded as if no command had been open. So \0RY gives Broken \0R and the code Y, and a breaking
// byte that takes a parameter, such as PLAY, still gets it.
TEST(ChipStreamDecoderTest, TheByteThatBreaksACommandIsReadOnItsOwn) {
    struct Case {
        const char* what;
        std::string bytes;
        Events events;
    };
    const auto broken = [](const char* bytes) { return ChipEvent::Broken(bytes); };
    // A parameter of -1 stands for a code that came without one.
    const auto sound = [](int code, int parameter = -1) {
        return ChipEvent::Sound(code, parameter);
    };
    // With 31 before the H, the break comes at the H and not at the 1, since the number is read to
    // its end before it is judged. The bytes left over from a broken command come out as sound
    // codes one by one.
    for (const Case& c : {
             Case{"a digit other than 0",
                  "\\1RX",
                  {broken("\\"), sound('1'), sound('R'), sound('X')}},
             Case{"a letter that names no command", "\\0Q", {broken("\\0"), sound('Q')}},
             Case{"R without X", "\\0RY", {broken("\\0R"), sound('Y')}},
             Case{"H after a number other than 32",
                  "\\05J31H00N",
                  {broken("\\05J31"), sound('H'), sound('0'), sound('0'), sound('N')}},
             Case{"a lower-case hexadecimal digit",
                  "\\05J32H1aN",
                  {broken("\\05J32H1"), sound('a'), sound('N')}},
             Case{"X where the memory write's N belongs",
                  "\\05J32H1AX",
                  {broken("\\05J32H1A"), sound('X')}},
             Case{"a register write without digits",
                  "\\07J NX",
                  {broken("\\07J "), sound('N'), sound('X')}},
             Case{"a sound code where the X belongs",
                  "\\07J 9N\x80",
                  {broken("\\07J 9N"), sound(128)}},
             Case{"a memory write cut by PLAY 3",
                  std::string("\\05J32H") + "\x1D\x03",
                  {broken("\\05J32H"), sound(PlayCode, 3)}},
             Case{"a control code after the opening",
                  std::string("\\0") + "\x14\x40",
                  {broken("\\0"), sound(VolumeCode, 64)}},
             Case{"a code of 128 or more in the number",
                  "\\012\x81\x82",
                  {broken("\\012"), sound(129), sound(130)}},
         })
        EXPECT_EQ(DecodeChipStream(c.bytes + "\x81"), [&] {
            Events expected = c.events;
            // The extra 129 at the end of each input must decode as a plain sound, which shows
            // that the decoder is back in step after the break.
            expected.push_back(ChipEvent::Sound(129));
            return expected;
        }()) << c.what;
}

// EndHalfRead turns an unfinished command into a Broken event but leaves a code that waits for its
// parameter alone. Here 0x14 still receives 0x30 after the first call, while \07J 9 is closed by
// the second.
TEST(ChipStreamDecoderTest, AHalfReadCommandEndsWhenTheLineIsQuiet) {
    ChipStreamDecoder decoder;
    decoder.feed(std::string("\x80\x14"));
    decoder.EndHalfRead(); // a parameter is any byte: it still waits for it
    decoder.feed(std::string("\x30\\07J 9"));
    EXPECT_FALSE(decoder.Idle());
    decoder.EndHalfRead();
    EXPECT_TRUE(decoder.Idle());
    // A second call with nothing open must not add an empty Broken event; the expected list below
    // has one Broken only.
    decoder.EndHalfRead(); // nothing half read: nothing more
    decoder.feed(std::string("\x81"));
    EXPECT_EQ(decoder.TakeEvents(),
              (Events{ChipEvent::Sound(128), ChipEvent::Sound(VolumeCode, 0x30),
                      ChipEvent::Broken("\\07J 9"), ChipEvent::Sound(129)}));
}

} // namespace

namespace {

// Unlike other bytes that break a command, a backslash is not read as a sound code: it opens the
// next command at once. That holds only where a command byte is expected. As the parameter of a
// code, or among the five bytes after W, it is plain data.
TEST(ChipStreamDecoderTest, ABackslashCutsTheCommandBeingReadAndOpensTheNext) {
    struct Case {
        const char* what;
        std::string bytes;
        Events events;
    };
    // In source form each backslash is doubled. The lone backslash case is two backslashes
    // followed by 0VX, and the W case has exactly five backslashes as data, so the 0x80 after them
    // is a sound again.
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
    // The bytes of the six events, joined in order, give back this input: a parameter stays with
    // its code, and the broken \0 is kept apart from the Q that broke it.
    decoder.feed(std::string("\x80\x16\x37") + "\\07J 96NX" + "\\0Q" + "\\0RX");
    const std::vector<DecodedEvent> decoded = decoder.TakeDecoded();
    // The checks below index the list, so a wrong count has to end the test here.
    ASSERT_EQ(decoded.size(), 6u);
    EXPECT_EQ(decoded[0].Bytes, "\x80");
    EXPECT_EQ(decoded[1].Bytes, "\x16\x37");
    EXPECT_EQ(decoded[2].Bytes, "\\07J 96NX");
    EXPECT_EQ(decoded[3].Bytes, "\\0");
    EXPECT_EQ(decoded[4].Bytes, "Q");
    EXPECT_EQ(decoded[5].Bytes, "\\0RX");
}

} // namespace
