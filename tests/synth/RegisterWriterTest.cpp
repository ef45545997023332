#include "synth/RegisterWriter.h"
#include "link/ScpStrings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A writer whose sends are recorded; what happens "meanwhile" (the window events that the
// link lets run during a send) is played by the test from inside the send, once for the
// send with the given number.
struct RecordedWriter {
    std::vector<std::string> sent;
    std::vector<std::function<void()>> duringSend; // by send number, from 0
    RegisterWriter writer{[this](const std::string& text) {
        const std::size_t number = sent.size();
        sent.push_back(text);
        if (number < duringSend.size() && duringSend[number])
            std::exchange(duringSend[number], nullptr)();
    }};
};

TEST(RegisterWriter, SendsAtOnceWhenNothingIsOnTheWire) {
    RecordedWriter recorded;
    recorded.writer.Write(7, 96);
    recorded.writer.Write(6, 0);
    EXPECT_EQ(recorded.sent, (std::vector<std::string>{"\\07J 96NX", "\\06J 0NX"}));
    EXPECT_FALSE(recorded.writer.Sending());
}

TEST(RegisterWriter, ValuesDuringASendWaitInFirstQueuedOrderWithTheNewestValue) {
    RecordedWriter recorded;
    recorded.duringSend = {[&] {
        // A drag of oscillator 1 passes 11, 12, 13 while oscillator 2's volume moves once.
        recorded.writer.Write(1, 11);
        recorded.writer.Write(12, 5);
        recorded.writer.Write(1, 12);
        recorded.writer.Write(1, 13);
        EXPECT_EQ(recorded.sent.size(), 1u) << "nothing may cut the write on the wire";
    }};
    recorded.writer.Write(1, 10);
    EXPECT_EQ(recorded.sent, (std::vector<std::string>{"\\01J 10NX", "\\01J 13NX", "\\012J 5NX"}));
    EXPECT_TRUE(recorded.writer.WaitingWrites().empty());
}

TEST(RegisterWriter, ASendAtOnceCutsInAndTheWritesAfterItFollowTheOuterSend) {
    RecordedWriter recorded;
    recorded.duringSend = {[&] {
        recorded.writer.Write(2, 300); // waits
        // "Shut Up" meanwhile: the waiting writes go, the stop string cuts in, and what the
        // shut-up then writes waits for the send on the wire to return.
        recorded.writer.DropWaiting();
        recorded.writer.SendAtOnce(StopString());
        recorded.writer.Write(11, 0);
    }};
    recorded.writer.Write(1, 440);
    EXPECT_EQ(recorded.sent, (std::vector<std::string>{"\\01J 440NX", "\\0RX", "\\011J 0NX"}));
}

TEST(RegisterWriter, WritesDuringAStringSentAtOnceFollowIt) {
    RecordedWriter recorded;
    recorded.duringSend = {[&] { recorded.writer.Write(8, 0); }};
    recorded.writer.SendAtOnce(StopString());
    EXPECT_EQ(recorded.sent, (std::vector<std::string>{"\\0RX", "\\08J 0NX"}));
}

} // namespace
