#include "link/ScpStrings.h"
#include "tests/chip/ChipLinkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace std::chrono;

// The main window's link on the virtual chip: the port box says "Virtual" (the word in any
// letter case), the real serial port code opens the chip's pseudo-terminal.
class VirtualChipTest : public ChipLinkFixture {
  protected:
    VirtualChipTest() { portText = "Virtual"; }

    // Everything the chip has noted so far.
    std::vector<std::string> Meanings() {
        for (ChipNote& note : port->Chip()->TakeNotes())
            meanings.push_back(std::move(note.Meaning));
        return meanings;
    }

    bool WaitForReceived(long long count) {
        return WaitUntil(
            [&] { return port->Chip() && port->Chip()->Look().BytesReceived >= count; });
    }

    std::vector<std::string> meanings;
};

TEST_F(VirtualChipTest, TheWordVirtualOpensTheChipAndItHearsWhatIsSent) {
    const std::string sent = std::string("\x16\x37\x80", 3) + RegisterWrite(7, 96);
    link.SendToChip(sent, false);
    EXPECT_EQ(colour, PortBoxState::Green);
    ASSERT_NE(port->Chip(), nullptr);
    ASSERT_TRUE(WaitForReceived(static_cast<long long>(sent.size())));
    EXPECT_EQ(Meanings(), (std::vector<std::string>{"PITCH 55", "IY (128) vowel",
                                                    "register 7 <- 96 (Master Volume)"}));
    EXPECT_EQ(port->Chip()->Look().Voice.Pitch, 55);
}

TEST_F(VirtualChipTest, TheChipKeepsItsMemoryOverTheIdleClose) {
    const std::string detune = DetuneWrite(0x42);
    const std::string other = MemoryByteWrite(236, 7);
    link.SendToChip(detune, false);
    ASSERT_TRUE(WaitForReceived(static_cast<long long>(detune.size())));
    ASSERT_TRUE(WaitUntil([&] { return !link.IdleTimerArmed(); }));
    EXPECT_FALSE(link.IsPortOpen());
    EXPECT_EQ(colour, PortBoxState::White);
    // The chip's thread is not kept busy by a master with nobody at the other end.
    PseudoTerminal::RunEventsFor(milliseconds(100));
    link.SendToChip(other, false);
    ASSERT_TRUE(WaitForReceived(static_cast<long long>(detune.size() + other.size())));
    const ChipLook look = port->Chip()->Look();
    EXPECT_EQ(look.Memory[235], 0x42);
    EXPECT_EQ(look.Memory[236], 7);
}

TEST_F(VirtualChipTest, TheChipReadsNoFasterThanTheLine) {
    baudRate = "2400"; // 4.17 ms a character
    link.SendToChip("", false);
    const auto start = steady_clock::now();
    link.SendToChip(std::string(48, '\x00'), false);
    ASSERT_TRUE(WaitForReceived(48));
    EXPECT_GE(steady_clock::now() - start, microseconds(47 * 4166));
    EXPECT_EQ(port->Chip()->Look().BaudRate, 2400);
}

TEST_F(VirtualChipTest, WithoutFlowControlALongPhraseOverrunsTheBuffer) {
    dialogs.Answer(DialogAnswer::Yes);
    link.SendToChip(std::string(100, '\x80'), true);
    ASSERT_TRUE(WaitForReceived(100));
    // The 100 codes take 52 ms on the line, less than the first IY plays: one plays, 64 wait
    // and 35 are lost (a chip thread held up by a busy machine may have played one more).
    // All 100 are in, so the count of the lost is final; the monitor tells it once the line
    // goes quiet, and a sender held up by a busy machine leaves the line quiet in the middle
    // too, so the loss may be told in two runs.
    const long long lost = port->Chip()->Look().BytesLost;
    std::vector<std::string> overruns;
    long long told = 0;
    ASSERT_TRUE(WaitUntil([&] {
        overruns.clear();
        told = 0;
        for (const std::string& meaning : Meanings()) {
            if (!meaning.starts_with("buffer overrun"))
                continue;
            overruns.push_back(meaning);
            const auto digits = meaning.find_first_of("0123456789");
            if (digits != std::string::npos)
                told += std::stoll(meaning.substr(digits));
        }
        return told >= lost;
    })) << "the monitor told "
        << told << " of " << lost << " bytes lost";
    EXPECT_EQ(told, lost);
    ASSERT_FALSE(overruns.empty());
    for (const std::string& overrun : overruns)
        EXPECT_THAT(overrun, testing::MatchesRegex("buffer overrun: [1-9][0-9]* bytes lost"));
    EXPECT_GE(lost, 33);
    EXPECT_LE(lost, 35);
}

TEST_F(VirtualChipTest, WithFlowControlNothingIsLostAndShutUpIsHeardWithinSixteenCodes) {
    flowControl = true;
    QObject watches;
    long long playedAtStop = -1;
    // Once the buffer is full and the line held, the user presses Shut Up.
    auto* poll = new QTimer(&watches);
    QObject::connect(poll, &QTimer::timeout, [&] {
        if (port->Chip()->Look().BytesReceived < 120)
            return;
        poll->stop();
        playedAtStop = port->Chip()->Look().CodesPlayed;
        link.StopSending();
        link.SendToChip(StopAndResetString(), false);
    });
    poll->start(1);
    // Quick sounds: the beeps' 150 ms would make the test slow, so a fast speed and P5.
    link.SendToChip(std::string(400, '\x05'), true);
    ASSERT_GE(playedAtStop, 0);
    ASSERT_TRUE(WaitUntil([&] {
        const auto all = Meanings();
        return std::find(all.begin(), all.end(), "stop: buffer emptied, playing stopped") !=
               all.end();
    }));
    const ChipLook look = port->Chip()->Look();
    EXPECT_EQ(look.BytesLost, 0);
    EXPECT_TRUE(look.FlowControl);
    // The stop waited behind at most the link's sixteen characters, each played to make room,
    // and its backslash.
    EXPECT_LE(look.CodesPlayedAtStop - playedAtStop, 16 + 1);
    EXPECT_LT(look.BytesReceived, 400);
}

} // namespace
