// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LineModel.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using Clock = LineModel::Clock;

// The exact times have fractions (1,041,666.67 ns at 9600 baud); the expected values drop them.
TEST(LineModelTest, TenBitsACharacter) {
    EXPECT_EQ(LineModel(9600).CharacterTime(), nanoseconds(1'041'666));
    EXPECT_EQ(LineModel(2400).CharacterTime(), nanoseconds(4'166'666));
    EXPECT_EQ(LineModel(19200).CharacterTime(), nanoseconds(520'833));
}

TEST(LineModelTest, CountsWhatTheLineHasNotSentYet) {
    LineModel line(10'000); // one character a millisecond
    const Clock::time_point start{seconds(100)};
    EXPECT_EQ(line.QueuedAt(start), 0);
    for (int i = 0; i < 16; ++i)
        line.CharacterWritten(start);
    EXPECT_EQ(line.QueuedAt(start), 16);
    EXPECT_EQ(line.QueuedAt(start + microseconds(500)), 16); // the first is still on the wire
    EXPECT_EQ(line.QueuedAt(start + milliseconds(1)), 15);
    // Fifteen characters have left by 15 ms and the sixteenth is partly sent, so it still counts
    // as one.
    EXPECT_EQ(line.QueuedAt(start + milliseconds(15) + microseconds(1)), 1);
    EXPECT_EQ(line.QueuedAt(start + milliseconds(16)), 0);
    // The earliest moment the queue is below the limit: one departure brings 16 down to 15, while
    // fewer than 1 needs all sixteen gone.
    EXPECT_EQ(line.FewerThanAt(16), start + milliseconds(1));
    EXPECT_EQ(line.FewerThanAt(1), start + milliseconds(16));
}

TEST(LineModelTest, AnIdleLineStartsAfresh) {
    LineModel line(10'000);
    const Clock::time_point start{seconds(100)};
    line.CharacterWritten(start);
    // This character's millisecond runs from its own write. Counted from the end of the first, it
    // would be over at 2 ms and the queue would read 0 here.
    line.CharacterWritten(start + seconds(1)); // long after the first left
    EXPECT_EQ(line.QueuedAt(start + seconds(1)), 1);
    EXPECT_EQ(line.FewerThanAt(1), start + seconds(1) + milliseconds(1));
}

} // namespace
