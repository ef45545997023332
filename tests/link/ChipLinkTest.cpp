// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "serial/QtSerialPort.h"
#include "tests/link/LinkOnPty.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono;
using Events = std::vector<ChipEvent>;

// Spoken codes without parameters: what a phrase of n codes looks like on the wire.
std::string Phrase(std::size_t length) {
    std::string codes;
    // The codes run from 128 to 154 and start again, so character 27 is 128 once more. Each code
    // depends on its position alone, which makes Phrase(n) the beginning of every longer phrase.
    // The tests rely on this: a send cut after n characters must equal Phrase(n).
    for (std::size_t i = 0; i < length; ++i)
        codes += static_cast<char>(128 + i % 27);
    return codes;
}

// Runs `action` once from the event loop (as a click would), as soon as the send has handed
// `count` characters to the port. The watch ends with `owner` at the latest.
void OnceWritten(QObject& owner, const RecordingSerialPort& port, std::size_t count,
                 std::function<void()> action) {
    // As a child of the owner, the timer is deleted with it even if the count is never reached.
    auto* poll = new QTimer(&owner);
    poll->setTimerType(Qt::PreciseTimer);
    // The port is held by reference and must outlive the timer. The poll runs once a millisecond,
    // so more than `count` characters may have gone when the action starts; tests compare with "at
    // least" or record the number themselves.
    QObject::connect(poll, &QTimer::timeout, [poll, &port, count, action = std::move(action)] {
        if (port.writes.size() < count)
            return;
        // Stopped before the action runs, so that an action which turns the event loop cannot
        // start itself again. The deletion is left to the event loop, because this lambda, with
        // the action it holds, belongs to the timer's connection and is still running.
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
        // Also true at once when the timer was never armed, so a caller that wants to see a real
        // idle close checks IdleTimerArmed first.
        return PseudoTerminal::WaitUntil([&] { return !chip.link.IdleTimerArmed(); });
    }

    ScriptedDialogs dialogs;
    // Uses `dialogs`, so it is declared after it. Members are destroyed in reverse order: the
    // watches first, then the link, then the dialogs.
    LinkOnPty chip{dialogs};
    QObject watches; // owns the test's timers, which go before the link they look at
};

TEST_F(ChipLinkTest, APhraseOf64CodesWithoutFlowControlAsksFirst) {
    chip.flowControl = false;
    // The answer is set up beforehand because the question is put inside SendToChip: `asked` is
    // already filled when the call returns.
    dialogs.Answer(DialogAnswer::Yes);
    // 64 is the shortest phrase that asks; the table of sends that never ask has one of 63.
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
    // The question comes before the port is touched, so a No leaves no trace: nothing opened, no
    // colour painted, no idle second started.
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
    // Each row lacks one of the three conditions for the question: 63 codes are too few, the
    // phrase of 300 has flow control, and the last two are commands. The sends come from one
    // handler and therefore queue up, so all 63 + 300 + 300 + 64 = 727 characters must arrive.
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
        // Handshaking is chosen when the port opens. Without this close, the next row would find
        // the port still open and see the setting of the row before.
        chip.link.CloseSerialPort();
    }
}

TEST_F(ChipLinkTest, APortOpenedForACommandKeepsNoHandshakingForAPhraseWithinTheSecond) {
    chip.link.SendToChip(StopString(), false);
    // The port is still open from the command, and a send on an open port does not open it again,
    // so the phrase goes out without handshaking although flow control is on.
    chip.link.SendToChip("\x80", true);
    EXPECT_FALSE(chip.pty.HardwareHandshaking());
}

TEST_F(ChipLinkTest, LettersInThePortBoxTurnItRedAndNothingIsWritten) {
    chip.portText = "abc";
    chip.link.SendToChip(TestString(), false);
    EXPECT_EQ(chip.Colour(), PortBoxState::Red);
    EXPECT_FALSE(chip.link.IsPortOpen());
    // The idle timer is armed even though the open failed. When it runs out, it closes a port that
    // is not open, which must not paint over the red.
    EXPECT_TRUE(chip.link.IdleTimerArmed());
    ASSERT_TRUE(WaitForIdleClose());
    EXPECT_EQ(chip.Colour(), PortBoxState::Red) << "closing a closed port changes nothing";
    EXPECT_EQ(chip.Written(), "");
}

TEST_F(ChipLinkTest, ABaudRateThePortCannotTakeTurnsTheBoxRed) {
    for (const char* rate : {"fast", "0", "-9600", "9600.5"}) {
        // Emptied for each rate, so that the red seen below comes from this send and not from the
        // one before.
        chip.paints.clear();
        chip.baudRate = rate;
        chip.link.SendToChip("\x80", true);
        EXPECT_EQ(chip.Colour(), PortBoxState::Red) << rate;
        EXPECT_FALSE(chip.link.IsPortOpen()) << rate;
    }
    EXPECT_EQ(chip.pty.Count(), 0u);
}

TEST_F(ChipLinkTest, TwoSendsWithinASecondOpenOnceAndCloseASecondAfterTheSecond) {
    // Creating the link opens nothing; the first send does.
    ASSERT_EQ(chip.port->opens, 0);
    chip.link.SendToChip("\x80", true);
    const auto firstEnd = steady_clock::now();
    PseudoTerminal::RunEventsFor(milliseconds(400));
    chip.link.SendToChip("\x81", true);
    const auto secondEnd = steady_clock::now();
    // The second send paints green again although it finds the port open, so two paints go with
    // one open.
    EXPECT_EQ(chip.paints, (std::vector{PortBoxState::Green, PortBoxState::Green}));
    EXPECT_EQ(chip.port->opens, 1);
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return chip.Colour() == PortBoxState::White; }));
    const auto closed = steady_clock::now();
    // The end is noted just after the call returns, so one millisecond is allowed for rounding.
    // The check against the first send adds the pause, 400 + 999 = 1399: had the first idle second
    // not been started anew, the port would have closed about 600 ms after the pause.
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
    // 31 is a sound by itself; the other four characters are the text \0VX, which the decoder
    // takes as one command. Five characters therefore give two events.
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
    // Follows the send without a turn of the event loop, so the character may still be in the
    // port's hands when the close comes.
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
    // The first send after the close is the one that looks at the port text again, so only this
    // code goes to the other terminal.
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
    // SendAndWait returned with the end of the phrase, which was replaced. The stop that replaced
    // it is a send of its own and may still be going out.
    ASSERT_TRUE(chip.WaitUntilSent());
    EXPECT_EQ(chip.link.PendingCount(), 0u);
    const std::string bytes = chip.Written();
    ASSERT_TRUE(chip.pty.WaitForBytes(bytes.size()));
    EXPECT_EQ(chip.pty.Bytes(), bytes);
    // At least the 100 characters awaited plus the 4 of the stop string. The exact number depends
    // on when the poll ran, so the parts are checked by cutting off the last 4.
    EXPECT_GE(bytes.size(), 104u);
    EXPECT_LT(bytes.size(), 2000u);
    EXPECT_EQ(bytes.substr(0, bytes.size() - 4), Phrase(bytes.size() - 4));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), StopString());
}

TEST_F(ChipLinkTest, AStopDuringALongSendLetsAtMost16CharactersThrough) {
    for (const int rate : {2400, 9600, 19200}) {
        SCOPED_TRACE(rate);
        // A new baud rate is used only when the port opens, so each round starts with a closed
        // port and empty records.
        chip.link.CloseSerialPort();
        chip.pty.Clear();
        chip.port->writes.clear();
        chip.baudRate = std::to_string(rate);
        steady_clock::time_point stopped{};
        std::size_t writtenBeforeStop = 0;
        OnceWritten(watches, *chip.port, 200, [&] {
            stopped = steady_clock::now();
            writtenBeforeStop = chip.port->writes.size();
            // Drops the rest of the phrase before the stop string is sent, so the phrase ends as
            // Stopped. Without this call, the new send would displace it and it would end as
            // Replaced.
            chip.link.StopSending(); // what the "Shut Up" buttons do first
            chip.link.SendToChip(StopAndResetString(), false);
        });
        EXPECT_EQ(chip.SendAndWait(Phrase(2000), true), SendEnd::Stopped);
        ASSERT_TRUE(chip.WaitUntilSent());
        // The link sends the phrase up to the stop, then the stop string, nothing else, and
        // the chip hears just that.
        const std::string bytes = chip.Written();
        // 6 is the length of the stop and reset string. The codes of Phrase take no parameter, so
        // there is no half-sent piece to finish first, and not one more phrase character may
        // follow the stop.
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
        // Equal, not just at most: the link has to fill the 16 places as well as respect them,
        // because a line kept shorter than that could run dry between two writes.
        EXPECT_EQ(chip.DeepestQueueOnLine(rate), ChipLink::TransmitBuffer);
    }
    // The terminal is not cleared between the two rates, so it holds both phrases of 200.
    ASSERT_TRUE(chip.pty.WaitForBytes(400));
    EXPECT_EQ(chip.pty.Bytes(), Phrase(200) + Phrase(200));
}

TEST_F(ChipLinkTest, TheFarEndClosingEndsTheSend) {
    OnceWritten(watches, *chip.port, 100, [&] { chip.pty.CloseMaster(); });
    EXPECT_EQ(chip.SendAndWait(Phrase(2000), true), SendEnd::PortClosed);
    EXPECT_EQ(chip.link.PendingCount(), 0u);
    EXPECT_FALSE(chip.link.IsPortOpen());
    // A lost device paints red, whereas closing the port on purpose during a send paints white,
    // though both end the send as PortClosed.
    EXPECT_EQ(chip.Colour(), PortBoxState::Red);
    EXPECT_TRUE(dialogs.asked.empty());
    // The next send tries again and fails the same way, without a message.
    chip.link.SendToChip("\x80", true);
    EXPECT_EQ(chip.Colour(), PortBoxState::Red);
}

TEST_F(ChipLinkTest, TheFarEndClosingBetweenSendsClosesThePort) {
    chip.link.SendToChip("\x80", true);
    // Waits for the code to arrive, so that the far end closes with no send running and the link
    // has to notice it by itself.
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
    // The holder has the device open for itself, so the link's own attempt to open it fails until
    // the holder closes.
    ASSERT_TRUE(holder.Open());
    chip.link.SendToChip("\x80", true);
    EXPECT_EQ(chip.Colour(), PortBoxState::Red);
    EXPECT_NE(chip.advice.find(chip.pty.SlaveName() + " is in use by another program"),
              std::string::npos)
        << chip.advice;
    holder.Close();
    chip.link.SendToChip("\x80", true);
    EXPECT_EQ(chip.Colour(), PortBoxState::Green);
    // A successful open clears the advice; otherwise the text about the busy device would stay
    // beside a green box.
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
    // Checked straight after the call, while most of the 200 codes are still to be written. If the
    // second ran from the call, it could close the port in the middle of a slower send.
    EXPECT_FALSE(chip.link.IdleTimerArmed()) << "the idle second starts after the send";
    ASSERT_TRUE(chip.WaitUntilSent());
    EXPECT_TRUE(chip.link.IdleTimerArmed());
    ASSERT_TRUE(WaitForIdleClose());
    EXPECT_FALSE(chip.link.IsPortOpen());
    ASSERT_TRUE(chip.pty.WaitForBytes(200));
    EXPECT_EQ(chip.pty.Bytes(), Phrase(200));
    EXPECT_EQ(chip.Events(), DecodeChipStream(Phrase(200)));
}

// How a send ended is told later, from the event loop: never inside SendToChip, so that the
// caller has done what it does after the call before it hears the end.
TEST_F(ChipLinkTest, HowASendEndedIsToldFromTheEventLoop) {
    struct Case {
        const char* what;
        std::string portText;
        DialogAnswer answer; // to the long-phrase question, when asked
        std::string text;
        SendEnd ended;
    };
    const std::vector<Case> cases = {
        {"all sent", chip.pty.SlaveName(), DialogAnswer::Yes, Phrase(100), SendEnd::AllSent},
        {"the question answered No", chip.pty.SlaveName(), DialogAnswer::No, Phrase(100),
         SendEnd::Declined},
        {"a port that cannot be opened", "abc", DialogAnswer::Yes, "\x80", SendEnd::NotOpened},
    };
    // Off so that the phrases of 100 codes ask their question; without it the "No" row could not
    // end as Declined.
    chip.flowControl = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chip.link.CloseSerialPort();
        chip.portText = c.portText;
        // Only the long phrases ask. An answer prepared for the single code would never be used
        // up.
        if (c.text.size() >= 64)
            dialogs.Answer(c.answer);
        std::vector<SendEnd> ends;
        // No owner is given, just the function to call. It fills `ends`, which each round declares
        // anew, so the round must not end before the report has come.
        chip.link.SendToChip(c.text, true, {nullptr, [&](SendEnd how) { ends.push_back(how); }});
        EXPECT_TRUE(ends.empty()) << "told inside the call";
        ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return !ends.empty(); }));
        // A little more of the event loop gives a second report the chance to appear; the
        // comparison with exactly one entry then catches it.
        PseudoTerminal::RunEventsFor(milliseconds(20));
        EXPECT_EQ(ends, std::vector{c.ended}) << "told once";
    }
}

// One handler's sends go out one after the other, each whole; a send from a later event (a
// click while the phrase plays) replaces what they still have to write, after the code the
// line is in.
TEST_F(ChipLinkTest, OneHandlersSendsQueueAndALaterEventsSendReplacesThem) {
    std::vector<std::pair<char, SendEnd>> ends;
    const auto report = [&](char which) {
        // The list is held by reference and the letter by value, so each report keeps its own
        // letter while all write to the one list, in the order in which the sends end.
        return SendReport{nullptr, [&ends, which](SendEnd how) { ends.emplace_back(which, how); }};
    };
    const std::string first = Phrase(300);
    const std::string second = MemoryByteWrite(7, 0x1A);
    const std::string later = StopString();
    // At 100 characters the first text of 300 is still under way and the second has not begun, so
    // the later send has to end both as Replaced, the queued one without a character written.
    OnceWritten(watches, *chip.port, 100, [&] { chip.link.SendToChip(later, false, report('C')); });
    chip.link.SendToChip(first, true, report('A'));
    // No turn of the event loop lies between this call and the one before, which is what makes
    // them one handler's sends: the second waits behind the first instead of replacing it.
    chip.link.SendToChip(second, false, report('B'));
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return ends.size() == 3; }));
    ASSERT_TRUE(chip.WaitUntilSent());
    EXPECT_EQ(ends,
              (std::vector<std::pair<char, SendEnd>>{
                  {'A', SendEnd::Replaced}, {'B', SendEnd::Replaced}, {'C', SendEnd::AllSent}}));
    const std::string bytes = chip.Written();
    ASSERT_GE(bytes.size(), 100u + later.size());
    // What precedes the stop is phrase and nothing else, so no part of the queued command went
    // out.
    EXPECT_EQ(bytes.substr(0, bytes.size() - later.size()), Phrase(bytes.size() - later.size()));
    EXPECT_EQ(bytes.substr(bytes.size() - later.size()), later);

    // Without a later event between them, both texts go whole, in order.
    ends.clear();
    // Written() tells what the recorded writes hold, so they are emptied to make the second half
    // start from nothing.
    chip.port->writes.clear();
    chip.link.SendToChip(first, true, report('A'));
    chip.link.SendToChip(second, false, report('B'));
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return ends.size() == 2; }));
    EXPECT_EQ(chip.Written(), first + second);
    EXPECT_EQ(ends, (std::vector<std::pair<char, SendEnd>>{{'A', SendEnd::AllSent},
                                                           {'B', SendEnd::AllSent}}));
}

// A window that closes stops what it sent; what another window sent goes on.
TEST_F(ChipLinkTest, StoppingOneWindowsSendsLeavesTheOthers) {
    // Two plain objects stand for the windows. Only their addresses matter: a send carries its
    // owner's, and StopSendsFrom picks the sends to end by it.
    QObject closing;
    QObject staying;
    std::optional<SendEnd> closingEnd;
    std::optional<SendEnd> stayingEnd;
    const std::string phrase = Phrase(300);
    const std::string command = MemoryByteWrite(3, 0x44);
    OnceWritten(watches, *chip.port, 50, [&] { chip.link.StopSendsFrom(&closing); });
    chip.link.SendToChip(phrase, true, {&closing, [&](SendEnd how) { closingEnd = how; }});
    chip.link.SendToChip(command, false, {&staying, [&](SendEnd how) { stayingEnd = how; }});
    // The two ends are reported separately, and the command can finish only after the phrase ahead
    // of it has been cut, so both are awaited.
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return closingEnd && stayingEnd; }));
    EXPECT_EQ(closingEnd, SendEnd::Stopped);
    EXPECT_EQ(stayingEnd, SendEnd::AllSent);
    const std::string bytes = chip.Written();
    ASSERT_GT(bytes.size(), command.size());
    // The command is whole and comes last, so everything before it is phrase: at least the 50
    // characters awaited, but fewer than 300, since the rest was dropped.
    const std::size_t ofPhrase = bytes.size() - command.size();
    EXPECT_GE(ofPhrase, 50u);
    EXPECT_LT(ofPhrase, phrase.size());
    EXPECT_EQ(bytes.substr(0, ofPhrase), Phrase(ofPhrase));
    EXPECT_EQ(bytes.substr(ofPhrase), command);
}

} // namespace
