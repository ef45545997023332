// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/RegisterWriter.h"
#include "link/ScpStrings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A writer whose sends are recorded with the way to end each: the test plays the link's
// report that a send has ended.
struct RecordedWriter {
    std::vector<std::string> sent;
    std::vector<std::function<void()>> ends; // by send number, from 0
    RegisterWriter writer{[this](const std::string& text, std::function<void()> ended) {
        sent.push_back(text);
        ends.push_back(std::move(ended));
    }};

    void End(std::size_t send) { std::exchange(ends.at(send), nullptr)(); }
};

using Sent = std::vector<std::string>;

TEST(RegisterWriter, SendsAtOnceWhenNothingIsOnTheWireAndTheNextWhenItEnds) {
    RecordedWriter recorded;
    recorded.writer.Write(7, 96);
    recorded.writer.Write(6, 0);
    EXPECT_EQ(recorded.sent, Sent{"\\07J 96NX"}) << "nothing may follow before the link is done";
    EXPECT_TRUE(recorded.writer.Sending());
    recorded.End(0);
    EXPECT_EQ(recorded.sent, (Sent{"\\07J 96NX", "\\06J 0NX"}));
    recorded.End(1);
    EXPECT_FALSE(recorded.writer.Sending());
}

TEST(RegisterWriter, ValuesDuringASendWaitInFirstQueuedOrderWithTheNewestValue) {
    RecordedWriter recorded;
    recorded.writer.Write(1, 10);
    // A drag of oscillator 1 passes 11, 12, 13 while oscillator 2's volume moves once.
    recorded.writer.Write(1, 11);
    recorded.writer.Write(12, 5);
    recorded.writer.Write(1, 12);
    recorded.writer.Write(1, 13);
    EXPECT_EQ(recorded.sent.size(), 1u);
    recorded.End(0);
    recorded.End(1);
    EXPECT_EQ(recorded.sent, (Sent{"\\01J 10NX", "\\01J 13NX", "\\012J 5NX"}));
    EXPECT_TRUE(recorded.writer.WaitingWrites().empty());
}

TEST(RegisterWriter, ASendAtOnceCutsInAndOnlyItsEndLetsTheNextWriteGo) {
    RecordedWriter recorded;
    recorded.writer.Write(1, 440);
    recorded.writer.Write(2, 300); // waits
    // "Shut Up": the waiting writes go, the stop string goes at once, and what the shut-up
    // then writes waits for the stop.
    recorded.writer.DropWaiting();
    recorded.writer.SendAtOnce(StopString());
    recorded.writer.Write(11, 0);
    EXPECT_EQ(recorded.sent, (Sent{"\\01J 440NX", "\\0RX"}));
    recorded.End(0); // the write that was cut in on
    EXPECT_EQ(recorded.sent.size(), 2u);
    recorded.End(1);
    EXPECT_EQ(recorded.sent, (Sent{"\\01J 440NX", "\\0RX", "\\011J 0NX"}));
}

TEST(RegisterWriter, WaitingWritesCanAllGoAtOnce) {
    RecordedWriter recorded;
    recorded.writer.SendAtOnce(StopString());
    recorded.writer.Write(8, 0);
    recorded.writer.Write(9, 1);
    recorded.writer.SendWaitingNow();
    EXPECT_EQ(recorded.sent, (Sent{"\\0RX", "\\08J 0NX", "\\09J 1NX"}));
    EXPECT_TRUE(recorded.writer.WaitingWrites().empty());
}

} // namespace
