// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/LineRates.h"
#include "chipmodel/ChipModel.h"
#include "monitor/MonitorText.h"
#include "tests/monitor/MixedStream.h"
#include "tests/monitor/MixedStreamNotes.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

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
