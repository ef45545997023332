#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "platform/QtSerialPort.h"
#include "tests/link/LinkOnPty.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using Events = std::vector<ChipEvent>;

// Spoken codes without parameters: what a phrase of n codes looks like on the wire.
std::string Phrase(std::size_t length) {
    std::string codes;
    for (std::size_t i = 0; i < length; ++i)
        codes += static_cast<char>(128 + i % 27);
    return codes;
}

// Runs `action` once from the event loop (as a click would), as soon as the send has handed
// `count` characters to the port. The watch ends with `owner` at the latest.
void OnceWritten(QObject& owner, const RecordingSerialPort& port, std::size_t count,
                 std::function<void()> action) {
    auto* poll = new QTimer(&owner);
    poll->setTimerType(Qt::PreciseTimer);
    QObject::connect(poll, &QTimer::timeout, [poll, &port, count, action = std::move(action)] {
        if (port.writes.size() < count)
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(1);
}

class ChipLinkTest : public testing::Test {
  protected:
    // Waits for the idle close.
    bool WaitForIdleClose() {
        return PseudoTerminal::WaitUntil([&] { return !chip.link.IdleTimerArmed(); });
    }

    ScriptedDialogs dialogs;
    LinkOnPty chip{dialogs};
    QObject watches; // owns the test's timers, which go before the link they look at
};

TEST_F(ChipLinkTest, APhraseOf64CodesWithoutFlowControlAsksFirst) {
    chip.flowControl = false;
    dialogs.Answer(DialogAnswer::Yes);
    chip.link.SendToChip(Phrase(64), true);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Notice");
    EXPECT_EQ(dialogs.asked[0].buttons, DialogButtons::YesNo);
    EXPECT_EQ(dialogs.asked[0].text,
              "Flow Control is currently disabled. -AND-\n"
              "The phrase that you are about to play is longer than 64 codes.\n\n"
              "This will result in some of the codes after the 64th one to not being played.\n\n"
              "Do you still want to send it to the Quelvox.");
    ASSERT_TRUE(chip.pty.WaitForBytes(64));
    EXPECT_EQ(chip.pty.Bytes(), Phrase(64));
}

TEST_F(ChipLinkTest, AnsweringNoSendsNothingAndLeavesTheTimerStopped) {
    chip.flowControl = false;
    dialogs.Answer(DialogAnswer::No);
    chip.link.SendToChip(Phrase(100), true);
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_FALSE(chip.link.IsPortOpen());
    EXPECT_FALSE(chip.link.IdleTimerArmed());
    EXPECT_TRUE(chip.paints.empty());
    EXPECT_EQ(chip.Written(), "");
}

TEST_F(ChipLinkTest, ShorterPhrasesFlowControlAndCommandsNeverAsk) {
    struct Case {
        std::size_t length;
        bool phrase;
        bool flow;
    };
    std::size_t sent = 0;
    for (const Case& c : {Case{63, true, false}, Case{300, true, true}, Case{300, false, false},
                          Case{64, false, false}}) {
        chip.flowControl = c.flow;
        chip.link.SendToChip(Phrase(c.length), c.phrase);
        sent += c.length;
    }
    EXPECT_TRUE(dialogs.asked.empty());
    ASSERT_TRUE(chip.pty.WaitForBytes(sent));
}

TEST_F(ChipLinkTest, HandshakingOnlyForPhrasesWithFlowControl) {
    struct Case {
        bool phrase;
        bool flow;
        bool handshaking;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false},
                          Case{true, false, false}, Case{false, false, false}}) {
        chip.flowControl = c.flow;
        chip.link.SendToChip("\x80", c.phrase);
        ASSERT_TRUE(chip.link.IsPortOpen());
        EXPECT_EQ(chip.pty.HardwareHandshaking(), c.handshaking)
            << "phrase " << c.phrase << ", flow " << c.flow;
        chip.link.CloseSerialPort();
    }
}

TEST_F(ChipLinkTest, APortOpenedForACommandKeepsNoHandshakingForAPhraseWithinTheSecond) {
    chip.link.SendToChip(StopString(), false);
    chip.link.SendToChip("\x80", true);
    EXPECT_FALSE(chip.pty.HardwareHandshaking());
}

TEST_F(ChipLinkTest, LettersInThePortBoxTurnItRedAndNothingIsWritten) {
    chip.portText = "abc";
    chip.link.SendToChip(TestString(), false);
    EXPECT_EQ(chip.Colour(), PortBoxState::Red);
    EXPECT_FALSE(chip.link.IsPortOpen());
    EXPECT_TRUE(chip.link.IdleTimerArmed());
    ASSERT_TRUE(WaitForIdleClose());
    EXPECT_EQ(chip.Colour(), PortBoxState::Red) << "closing a closed port changes nothing";
    EXPECT_EQ(chip.Written(), "");
}

TEST_F(ChipLinkTest, ABaudRateThePortCannotTakeTurnsTheBoxRed) {
    for (const char* rate : {"fast", "0", "-9600", "9600.5"}) {
        chip.paints.clear();
        chip.baudRate = rate;
        chip.link.SendToChip("\x80", true);
        EXPECT_EQ(chip.Colour(), PortBoxState::Red) << rate;
        EXPECT_FALSE(chip.link.IsPortOpen()) << rate;
    }
    EXPECT_EQ(chip.pty.Count(), 0u);
}

TEST_F(ChipLinkTest, TwoSendsWithinASecondOpenOnceAndCloseASecondAfterTheSecond) {
    ASSERT_EQ(chip.port->opens, 0);
    chip.link.SendToChip("\x80", true);
    const auto firstEnd = steady_clock::now();
    PseudoTerminal::RunEventsFor(milliseconds(400));
    chip.link.SendToChip("\x81", true);
    const auto secondEnd = steady_clock::now();
    EXPECT_EQ(chip.paints, (std::vector{PortBoxState::Green, PortBoxState::Green}));
    EXPECT_EQ(chip.port->opens, 1);
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return chip.Colour() == PortBoxState::White; }));
    const auto closed = steady_clock::now();
    EXPECT_GE(closed - secondEnd, milliseconds(999));
    EXPECT_GE(closed - firstEnd, milliseconds(1399));
    EXPECT_EQ(chip.paints,
              (std::vector{PortBoxState::Green, PortBoxState::Green, PortBoxState::White}));
    EXPECT_FALSE(chip.link.IsPortOpen());
    ASSERT_TRUE(chip.pty.WaitForBytes(2));
    EXPECT_EQ(chip.pty.Bytes(), "\x80\x81");
}

TEST_F(ChipLinkTest, TheTestStringArrivesInOrder) {
    chip.link.SendToChip(TestString(), false);
    ASSERT_TRUE(chip.pty.WaitForBytes(5));
    EXPECT_EQ(chip.pty.Bytes(), std::string({31, 92, 48, 86, 88}));
    EXPECT_EQ(chip.Events(), (Events{ChipEvent::Sound(31), ChipEvent::V()}));
}

TEST_F(ChipLinkTest, AnEmptyTextOpensThePortAndArmsTheTimer) {
    chip.link.SendToChip("", false);
    EXPECT_TRUE(chip.link.IsPortOpen());
    EXPECT_EQ(chip.Colour(), PortBoxState::Green);
    EXPECT_TRUE(chip.link.IdleTimerArmed());
    ASSERT_TRUE(WaitForIdleClose());
    EXPECT_EQ(chip.Colour(), PortBoxState::White);
    EXPECT_EQ(chip.pty.Count(), 0u);
}

TEST_F(ChipLinkTest, ClosingWhitensAnOpenPortOnly) {
    chip.link.CloseSerialPort();
    EXPECT_TRUE(chip.paints.empty());
    chip.link.SendToChip("\x80", true);
    chip.link.CloseSerialPort();
    EXPECT_EQ(chip.paints, (std::vector{PortBoxState::Green, PortBoxState::White}));
    EXPECT_FALSE(chip.link.IsPortOpen());
    ASSERT_TRUE(chip.pty.WaitForBytes(1)) << "a close right after a send still delivers it";
}

TEST_F(ChipLinkTest, ANewPortTakesEffectAtTheNextOpen) {
    chip.link.SendToChip("\x80", true);
    PseudoTerminal other;
    chip.portText = other.SlaveName();
    chip.link.SendToChip("\x81", true); // still the open first port
    chip.link.CloseSerialPort();
    chip.link.SendToChip("\x82", true);
    ASSERT_TRUE(other.WaitForBytes(1));
    ASSERT_TRUE(chip.pty.WaitForBytes(2));
    EXPECT_EQ(chip.pty.Bytes(), "\x80\x81");
    EXPECT_EQ(other.Bytes(), "\x82");
    EXPECT_EQ(chip.Colour(), PortBoxState::Green);
}

TEST_F(ChipLinkTest, ALaterSendReplacesWhatRemains) {
    OnceWritten(watches, *chip.port, 100, [&] { chip.link.SendToChip(StopString(), false); });
    EXPECT_EQ(chip.SendAndWait(Phrase(2000), true), SendEnd::Replaced);
    ASSERT_TRUE(chip.WaitUntilSent());
    EXPECT_EQ(chip.link.PendingCount(), 0u);
    const std::string bytes = chip.Written();
    ASSERT_TRUE(chip.pty.WaitForBytes(bytes.size()));
    EXPECT_EQ(chip.pty.Bytes(), bytes);
    EXPECT_GE(bytes.size(), 104u);
    EXPECT_LT(bytes.size(), 2000u);
    EXPECT_EQ(bytes.substr(0, bytes.size() - 4), Phrase(bytes.size() - 4));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), StopString());
}

TEST_F(ChipLinkTest, AStopDuringALongSendLetsAtMost16CharactersThrough) {
    for (const int rate : {2400, 9600, 19200}) {
        SCOPED_TRACE(rate);
        chip.link.CloseSerialPort();
        chip.pty.Clear();
        chip.port->writes.clear();
        chip.baudRate = std::to_string(rate);
        steady_clock::time_point stopped{};
        std::size_t writtenBeforeStop = 0;
        OnceWritten(watches, *chip.port, 200, [&] {
            stopped = steady_clock::now();
            writtenBeforeStop = chip.port->writes.size();
            chip.link.StopSending(); // what the "Shut Up" buttons do first
            chip.link.SendToChip(StopAndResetString(), false);
        });
        EXPECT_EQ(chip.SendAndWait(Phrase(2000), true), SendEnd::Stopped);
        ASSERT_TRUE(chip.WaitUntilSent());
        // The link sends the phrase up to the stop, then the stop string, nothing else, and
        // the chip hears just that.
        const std::string bytes = chip.Written();
        ASSERT_EQ(bytes.size(), writtenBeforeStop + 6);
        ASSERT_TRUE(chip.pty.WaitForBytes(bytes.size()));
        EXPECT_EQ(chip.pty.Bytes(), bytes);
        EXPECT_EQ(bytes.substr(0, writtenBeforeStop), Phrase(writtenBeforeStop));
        EXPECT_EQ(bytes.substr(writtenBeforeStop), StopAndResetString());
        // Of the phrase, a line at this rate still had this much to send when the stop came.
        EXPECT_LE(chip.QueuedOnLineAt(stopped, rate), ChipLink::TransmitBuffer);
    }
}

TEST_F(ChipLinkTest, NeverMoreThan16CharactersAheadOfTheLine) {
    for (const int rate : {2400, 19200}) {
        SCOPED_TRACE(rate);
        chip.link.CloseSerialPort();
        chip.port->writes.clear();
        chip.baudRate = std::to_string(rate);
        EXPECT_EQ(chip.SendAndWait(Phrase(200), true), SendEnd::AllSent);
        EXPECT_EQ(chip.DeepestQueueOnLine(rate), ChipLink::TransmitBuffer);
    }
    ASSERT_TRUE(chip.pty.WaitForBytes(400));
    EXPECT_EQ(chip.pty.Bytes(), Phrase(200) + Phrase(200));
}

TEST_F(ChipLinkTest, TheFarEndClosingEndsTheSend) {
    OnceWritten(watches, *chip.port, 100, [&] { chip.pty.CloseMaster(); });
    EXPECT_EQ(chip.SendAndWait(Phrase(2000), true), SendEnd::PortClosed);
    EXPECT_EQ(chip.link.PendingCount(), 0u);
    EXPECT_FALSE(chip.link.IsPortOpen());
    EXPECT_EQ(chip.Colour(), PortBoxState::Red);
    EXPECT_TRUE(dialogs.asked.empty());
    // The next send tries again and fails the same way, without a message.
    chip.link.SendToChip("\x80", true);
    EXPECT_EQ(chip.Colour(), PortBoxState::Red);
}

TEST_F(ChipLinkTest, TheFarEndClosingBetweenSendsClosesThePort) {
    chip.link.SendToChip("\x80", true);
    ASSERT_TRUE(chip.pty.WaitForBytes(1));
    chip.pty.CloseMaster();
    // Closed at once rather than left to the idle second: a port whose device is gone keeps
    // the event loop busy with its errors.
    EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return !chip.link.IsPortOpen(); }));
    chip.link.SendToChip("\x81", true);
    EXPECT_EQ(chip.Colour(), PortBoxState::Red);
}

TEST_F(ChipLinkTest, APortClosedDuringASendEndsIt) {
    OnceWritten(watches, *chip.port, 100, [&] { chip.link.CloseSerialPort(); });
    EXPECT_EQ(chip.SendAndWait(Phrase(2000), true), SendEnd::PortClosed);
    EXPECT_EQ(chip.link.PendingCount(), 0u);
    EXPECT_FALSE(chip.link.IsPortOpen());
    EXPECT_EQ(chip.Colour(), PortBoxState::White);
}

TEST_F(ChipLinkTest, ABusyDeviceSaysSoInTheAdvice) {
    QtSerialPort holder;
    ASSERT_TRUE(holder.SetPort(chip.pty.SlaveName()));
    ASSERT_TRUE(holder.SetSettings("9600,n,8,1"));
    ASSERT_TRUE(holder.Open());
    chip.link.SendToChip("\x80", true);
    EXPECT_EQ(chip.Colour(), PortBoxState::Red);
    EXPECT_NE(chip.advice.find(chip.pty.SlaveName() + " is in use by another program"),
              std::string::npos)
        << chip.advice;
    holder.Close();
    chip.link.SendToChip("\x80", true);
    EXPECT_EQ(chip.Colour(), PortBoxState::Green);
    EXPECT_EQ(chip.advice, "");
}

TEST_F(ChipLinkTest, AMissingDeviceIsNamedInTheAdvice) {
    chip.portText = "/dev/ttyNOSUCH7";
    chip.link.SendToChip("\x80", true);
    EXPECT_EQ(chip.Colour(), PortBoxState::Red);
    EXPECT_EQ(chip.advice, "There is no serial port /dev/ttyNOSUCH7.");
}

TEST_F(ChipLinkTest, AFlowControlledPhraseArrivesWholeBeforeTheIdleClose) {
    chip.link.SendToChip(Phrase(200), true);
    EXPECT_FALSE(chip.link.IdleTimerArmed()) << "the idle second starts after the send";
    ASSERT_TRUE(chip.WaitUntilSent());
    EXPECT_TRUE(chip.link.IdleTimerArmed());
    ASSERT_TRUE(WaitForIdleClose());
    EXPECT_FALSE(chip.link.IsPortOpen());
    ASSERT_TRUE(chip.pty.WaitForBytes(200));
    EXPECT_EQ(chip.pty.Bytes(), Phrase(200));
    EXPECT_EQ(chip.Events(), DecodeChipStream(Phrase(200)));
}

} // namespace
