#include "chip/ChipModel.h"
#include "chip/MonitorText.h"
#include "codes/CodeNumbers.h"
#include "link/ScpStrings.h"
#include "platform/LineRate.h"
#include "tests/chip/MixedStreamNotes.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += CodeByte(value);
    return bytes;
}

// Stored phrases that play, nest themselves too deep and call themselves without a sound, an
// event configuration, registers and memory (some of them not there), commands that break,
// the voice codes, the modifiers, pauses, delays, effects and unknown codes, WAIT and a stop,
// and far more than the buffer holds: each part is sent after the chip has played out the
// one before.
std::vector<std::string> MixedStream() {
    // Phrase 0 plays two vowels, 1 plays itself, 2 calls itself, 3 delays and plays 0.
    const std::string phrases[] = {
        Bytes({16, 19, 22, 25, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}),
        Bytes({128, 131, 255}),
        Bytes({PlayCode, 1, 255}),
        Bytes({CallCode, 2, 255}),
        Bytes({DelayCode, 3, PlayCode, 0, 200, 255}),
    };
    std::string image;
    for (const std::string& part : phrases)
        image += part;
    EventConfigurationBytes events;
    events.Events.fill(0xD0);
    events.Events[3] = 37;
    events.PowerUpEvent = 0xF0;
    events.Configuration238 = 0xC8;
    events.Configuration239 = 0x98;
    std::string overrun;
    for (int i = 0; i < 30; ++i)
        overrun += Bytes({128 + i % 20, 128 + i % 20, PitchCode, i});
    overrun += RegisterWrite(7, 10);
    for (int i = 0; i < 20; ++i)
        overrun += Bytes({140});
    // Codes that keep coming while the buffer is full: one fits each time a sound ends.
    std::string overrunWhilePlaying;
    for (int i = 0; i < 150; ++i)
        overrunWhilePlaying += Bytes({i % 7 == 3 ? 135 : 170});
    return {
        EepromPhraseImageWrite(image) + EventConfigurationWrite(events),
        RegisterWrite(7, 96) + RegisterWrite(3, 12) + RegisterWrite(15, 400) +
            RegisterWrite(40, 5) + DetuneWrite(0x80) + MemoryByteWrite(300, 0x42) + "\\0Q" +
            Bytes({128}) + "\\0VX" + "\\0W" + Bytes({1, 2, 3, 4, 5}) + "\\07J 9",
        Bytes({PitchCode,  55,         FastCode,  RepeatCode, 3,  128,       SlowCode,
               StressCode, RelaxCode,  SoftCode,  131,        0,  5,         DelayCode,
               11,         200,        245,       100,        60, SpeedCode, 200,
               140,        VolumeCode, 9,         BendCode,   4,  PCtrlCode, 3,
               POutCode,   1,          ResetCode, 150}),
        Bytes({PlayCode, 0, PlayCode, 3, PlayCode, 1, PlayCode, 2, PlayCode, 20, CallCode, 17,
               CallCode, 0, 131}),
        Bytes({WaitCode, 128, 129}),
        StopAndResetString() + Bytes({128}) + StopString(),
        overrun,
        overrunWhilePlaying,
    };
}

struct FeedCase : NamedCase {
    bool flowControl;
    int baudRate;
    std::string_view expected;
};

// Each part as a line carries it, a character time before each byte; with flow control a
// byte the chip does not take yet waits while chip time goes on. Then the line is quiet long
// enough to break what is half read, and the chip plays out (or waits at a WAIT).
std::string TrafficOf(const std::vector<std::string>& parts, const FeedCase& feed) {
    ChipModel chip;
    std::string text;
    const auto take = [&] {
        for (const ChipNote& note : NotesOf(chip.TakeActivity()))
            text += TrafficLine(note, "") + "\n";
    };
    const auto characterTime =
        std::chrono::duration_cast<ChipDuration>(CharacterTime(feed.baudRate));
    for (const std::string& part : parts) {
        for (const char c : part) {
            const auto byte = static_cast<std::uint8_t>(c);
            chip.Advance(characterTime);
            while (feed.flowControl && !chip.TakesNow(byte))
                chip.Advance(characterTime);
            chip.Receive(byte);
            take();
        }
        chip.LineQuiet();
        chip.Advance(characterTime * ChipModel::QuietCharacterTimes);
        chip.LineSilent();
        for (int i = 0;
             i < 10'000 && (chip.Playing() || !chip.Buffered().empty()) && !chip.Waiting(); ++i)
            chip.Advance(10ms);
        take();
    }
    return text;
}

class MonitorNotes : public testing::TestWithParam<FeedCase> {};

TEST_P(MonitorNotes, ALongMixedStreamReadsAsItAlwaysHas) {
    EXPECT_EQ(TrafficOf(MixedStream(), GetParam()), GetParam().expected);
}

const FeedCase FeedCases[] = {
    {{"with flow control at 9600 baud"}, true, 9600, MixedStreamWithFlowControl},
    {{"without flow control at 19200 baud"}, false, 19200, MixedStreamWithoutFlowControl},
};

INSTANTIATE_TEST_SUITE_P(Feeds, MonitorNotes, testing::ValuesIn(FeedCases), CaseName<FeedCase>);

} // namespace
