// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/LineRates.h"
#include "link/ChipLink.h"
#include "tests/link/HeldOutput.h"
#include "tests/link/LinkOnPty.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

std::string Phrase(std::size_t length) {
    std::string codes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        codes[i] = static_cast<char>(128 + i % 27);
    return codes;
}

// Characters a line at this rate carries in the time.
long CharactersIn(milliseconds time, int baudRate) {
    return static_cast<long>(time / CharacterTime(baudRate));
}

// A send on a real pseudo-terminal; a test holds the line's output to make a port whose queue
// never drains, and lets it go again at the end.
class ChipLinkWaitTest : public testing::Test {
  protected:
    ~ChipLinkWaitTest() override { HoldOutput(chip.pty.SlaveName(), false); }

    // Opens the port at the rate and holds its output.
    void OpenHeld(int baudRate) {
        chip.baudRate = std::to_string(baudRate);
        chip.link.SendToChip("", true);
        ASSERT_TRUE(chip.link.IsPortOpen());
        ASSERT_TRUE(HoldOutput(chip.pty.SlaveName(), true));
    }

    ScriptedDialogs dialogs;
    LinkOnPty chip{dialogs};
};

// A port that takes the characters and never lets them go (a legacy port with nothing behind
// it): the send waits for room, and while the queue does not shrink it looks at the port ever
// more rarely, up to once in the time the whole buffer takes on the line.
TEST_F(ChipLinkWaitTest, WaitingOnAPortThatNeverDrainsSleeps) {
    constexpr int Rate = 9600;
    constexpr auto Watched = milliseconds(2000);
    OpenHeld(Rate);
    long looksBefore = 0;
    long looksAfter = 0;
    std::size_t written = 0;
    std::size_t arrived = 0;
    QTimer::singleShot(milliseconds(500), [&] { looksBefore = chip.port->queueLooks; });
    QTimer::singleShot(milliseconds(500) + Watched, [&] {
        looksAfter = chip.port->queueLooks;
        written = chip.port->writes.size();
        arrived = chip.pty.Count();
        chip.link.CloseSerialPort(); // the user gives up: the send ends
    });
    EXPECT_EQ(chip.SendAndWait(Phrase(40), true), SendEnd::PortClosed);

    // The port really held what it took: the buffer's worth went in, nothing came out.
    EXPECT_EQ(written, static_cast<std::size_t>(ChipLink::TransmitBuffer));
    EXPECT_EQ(arrived, 0u);
    EXPECT_EQ(chip.link.PendingCount(), 0u);
    // A look every character time would be one per character the line could have carried
    // meanwhile; the sleeps leave far fewer, and some, so that a queue that moves again is seen.
    const long looks = looksAfter - looksBefore;
    EXPECT_GT(looks, 0);
    EXPECT_LE(looks, CharactersIn(Watched, Rate) / 5);
}

// A stop that comes while the send sleeps on a held port ends that sleep at once: the send
// returns before a timer ticking every millisecond has ticked more than a few times, where the
// sleep it was in would have lasted the whole buffer's time on the line (533 ms at 300 baud).
TEST_F(ChipLinkWaitTest, AStopEndsAWaitAtOnce) {
    constexpr int Rate = 300;
    OpenHeld(Rate);
    int ticks = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    // By the sixth look at the full port the sleeps have grown to their longest; the stop is a
    // click handled as soon as the next sleep begins.
    int looksAtTheFullPort = 0;
    chip.port->afterQueueLook = [&](long) {
        if (chip.port->writes.size() < static_cast<std::size_t>(ChipLink::TransmitBuffer) ||
            ++looksAtTheFullPort != 6)
            return;
        QTimer::singleShot(0, [&] {
            tick.start(1);
            chip.link.StopSending();
        });
    };
    int ticksUntilTheSendEnded = -1;
    chip.link.SendToChip(Phrase(40), true,
                         {nullptr, [&](SendEnd) { ticksUntilTheSendEnded = ticks; }});
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return ticksUntilTheSendEnded >= 0; }));
    chip.port->afterQueueLook = nullptr;

    EXPECT_TRUE(tick.isActive()); // the stop came during the send
    EXPECT_EQ(chip.port->writes.size(), static_cast<std::size_t>(ChipLink::TransmitBuffer));
    EXPECT_EQ(chip.link.PendingCount(), 0u);
    EXPECT_LE(ticksUntilTheSendEnded, 50);
}

// A text of many millions of characters goes out as fast as a short one: the send reads it at
// a position, and finds where each piece ends within the piece, so each character costs the
// same however many remain. Counted over a second of the send, the characters handed to the
// port keep up with a fast line.
// The sender held up after every hand-over to the port: each piece still reaches the line in
// one go, so the chip never hears a gap inside a command (it reads a long one as the end of it).
TEST(ChipLinkPieceTest, APieceReachesTheLineWholeThoughTheSenderIsHeldUpBetweenHandOvers) {
    ScriptedDialogs dialogs;
    LinkOnPty chip(dialogs);
    chip.baudRate = "19200";
    chip.port->heldUpAfterEachWrite = 20ms;
    const std::string registerWrites = "\\011J 0NX\\012J 0NX\\07J 96NX";
    chip.link.SendToChip(registerWrites, false);
    ASSERT_TRUE(chip.pty.WaitForBytes(registerWrites.size()));
    ASSERT_EQ(chip.pty.Bytes(), registerWrites);
    const std::vector<PseudoTerminal::Arrival> arrivals = chip.pty.Arrivals();
    for (std::size_t at = 1; at < arrivals.size(); ++at) {
        if (arrivals[at].Byte == '\\')
            continue; // a new piece may wait for the one before
        EXPECT_LT(arrivals[at].At - arrivals[at - 1].At, 10ms)
            << "a gap inside the piece, before character " << at;
    }
}

TEST(ChipLinkLongTextTest, EachCharacterCostsTheSameHoweverManyRemain) {
    constexpr int Rate = 115200;
    constexpr auto Watched = milliseconds(1000);
    constexpr std::size_t Length = 32'000'000;
    // Codes that read as the start of a command ("\0" and a digit) but have no "J" after
    // them: each runs to the next backslash.
    std::string commandLike(Length, '\0');
    for (std::size_t i = 0; i < Length; ++i)
        commandLike[i] = "\\01"[i % 3];
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"spoken codes", Phrase(Length)},
        {"command openings without their letter", std::move(commandLike)},
    };
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        ScriptedDialogs dialogs;
        LinkOnPty chip(dialogs);
        chip.baudRate = std::to_string(Rate);
        chip.link.SendToChip("", true);
        std::size_t writtenBefore = 0;
        std::size_t writtenAfter = 0;
        QTimer::singleShot(milliseconds(300), [&] { writtenBefore = chip.port->writes.size(); });
        QTimer::singleShot(milliseconds(300) + Watched, [&] {
            writtenAfter = chip.port->writes.size();
            chip.link.StopSending();
        });
        chip.link.SendToChip(text, true);
        ASSERT_TRUE(chip.WaitUntilSent());

        EXPECT_GT(writtenBefore, 0u);
        EXPECT_GE(static_cast<long>(writtenAfter - writtenBefore), CharactersIn(Watched, Rate) / 4);
        // What was written is the text's beginning, and it all arrives.
        ASSERT_TRUE(chip.pty.WaitForBytes(chip.port->writes.size()));
        EXPECT_EQ(chip.pty.Bytes(), text.substr(0, chip.port->writes.size()));
    }
}

} // namespace
