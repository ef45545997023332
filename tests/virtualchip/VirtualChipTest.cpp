// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/ChipCodes.h"
#include "chipmodel/PacedFeed.h"
#include "chipsound/ChipSoundStream.h"
#include "codes/CodeText.h"
#include "codes/SpeechLengths.h"
#include "link/ScpStrings.h"
#include "monitor/MonitorText.h"
#include "phrase/VoiceSettings.h"
#include "sound/PcmQueue.h"
#include "speech/SpeechEngine.h"
#include "tests/support/NamedCase.h"
#include "tests/support/ThreadSwitches.h"
#include "tests/virtualchip/ChipLinkFixture.h"
#include "virtualchip/ChipSoundPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono;

// The main window's link on the virtual chip: the port box says "Virtual" (the word in any
// letter case), the real serial port code opens the chip's pseudo-terminal.
class VirtualChipTest : public ChipLinkFixture {
  protected:
    VirtualChipTest() { portText = "Virtual"; }

    // Everything the chip has noted so far.
    std::vector<std::string> Meanings() {
        for (ChipNote& note : NotesOf(port->Chip()->TakeTraffic()))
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
    EXPECT_EQ(Meanings(),
              (std::vector<std::string>{"PITCH 55", "IY (128) vowel",
                                        "  plays IY (128) vowel for " +
                                            std::to_string(SpeechLength(128).count()) + " ms",
                                        "register 7 <- 96 (Master Volume)"}));
    EXPECT_EQ(port->Chip()->Look().Voice.Pitch, 55);
    // The same as the chip's own stream, in chip time: the IY played at pitch 55, then the
    // register written.
    const std::vector<ChipActivity> activity = port->Chip()->TakeActivity();
    ASSERT_EQ(activity.size(), 2u);
    EXPECT_EQ(activity[0].What, ChipActivity::Kind::Sound);
    EXPECT_EQ(activity[0].Code, 128);
    EXPECT_EQ(activity[0].Voice.Pitch, 55);
    EXPECT_EQ(activity[0].Duration, ChipDuration(SpeechLength(128)));
    EXPECT_EQ(activity[1], (ChipActivity{.What = ChipActivity::Kind::RegisterWrite,
                                         .At = activity[1].At,
                                         .Value = 96,
                                         .Number = 7}));
    EXPECT_GE(activity[1].At, activity[0].At);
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
        EXPECT_THAT(overrun, testing::MatchesRegex(
                                 "buffer overrun: [1-9][0-9]* bytes lost \\(IY x[1-9][0-9]*\\)"));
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
    ASSERT_TRUE(WaitUntil([&] { return playedAtStop >= 0 && !link.Sending(); }));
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

// Pauses of 36 ms: the buffer's 64 of them take longer to play than the idle second.
std::string ShortPauses(std::size_t count) {
    return std::string(count, '\x05');
}

TEST_F(VirtualChipTest, AFlowControlledPhraseIsPlayedWholeBeforeTheIdleClose) {
    flowControl = true;
    baudRate = "9600";
    // The send ends with the chip's buffer full and 16 codes held back at the port, when the
    // chip plays about the 120th code: IY there is a long vowel, so the chip takes the last 16
    // only seconds later. The port stays open until it has, then for the idle second.
    link.SendToChip(ShortPauses(112) + std::string(24, '\x80') + ShortPauses(64), true);
    ASSERT_TRUE(WaitUntil([&] { return !link.IsPortOpen(); }));
    EXPECT_EQ(port->Chip()->BytesTaken(), 200);
    ASSERT_TRUE(
        WaitUntil([&] { return PlayStateInWords(port->Chip()->Look().Playing) == "silent"; }));
    const ChipLook look = port->Chip()->Look();
    EXPECT_EQ(look.CodesPlayed, 200);
    EXPECT_EQ(look.BytesLost, 0);
    for (const std::string& meaning : Meanings())
        EXPECT_EQ(meaning.find("dropped"), std::string::npos) << meaning;
}

TEST_F(VirtualChipTest, ALineThatTakesNothingIsClosedAndWhatItDroppedIsTold) {
    flowControl = true;
    baudRate = "9600";
    // WAIT holds the chip for good: its buffer takes 64 of the 70 pauses, the rest wait.
    link.SendToChip(std::string(1, CodeByte(WaitCode)) + ShortPauses(70), true);
    EXPECT_TRUE(link.IsPortOpen());
    ASSERT_TRUE(WaitUntil([&] { return !link.IsPortOpen(); }));
    EXPECT_EQ(colour, PortBoxState::White);
    const auto all = Meanings();
    EXPECT_NE(
        std::find(all.begin(), all.end(), "port closed: 6 bytes dropped before the chip took them"),
        all.end());
    // Dropped, not read at the settings the close left the terminal with.
    PseudoTerminal::RunEventsFor(milliseconds(100));
    const ChipLook look = port->Chip()->Look();
    EXPECT_EQ(look.BytesReceived, 65);
    EXPECT_EQ(look.BytesLost, 0);
}

TEST_F(VirtualChipTest, ASendTheLineNeverTakesEndsAndWhatItDroppedIsTold) {
    flowControl = true;
    baudRate = "9600";
    // WAIT holds the chip for good: after 64 pauses in the buffer and the link's 16 ahead,
    // the send waits for room that never comes.
    link.SendToChip(std::string(1, CodeByte(WaitCode)) + ShortPauses(200), true);
    ASSERT_TRUE(WaitUntil([&] { return !link.Sending(); }));
    EXPECT_FALSE(link.IsPortOpen());
    EXPECT_EQ(link.PendingCount(), 0u);
    EXPECT_EQ(colour, PortBoxState::White);
    ASSERT_TRUE(WaitUntil([&] {
        const auto all = Meanings();
        return std::any_of(all.begin(), all.end(), [](const std::string& meaning) {
            return meaning.starts_with("port closed: ") &&
                   meaning.ends_with(" bytes dropped before the chip took them");
        });
    }));
    EXPECT_EQ(port->Chip()->Look().BytesReceived, 65);
}

struct ShutUpCase {
    const char* what;
    bool flowControl;
    std::string sent;
    bool phrase;
    // When the user clicks Shut Up.
    std::function<bool(const ChipLook&)> clickWhen;
};

std::vector<ShutUpCase> ShutUpCases() {
    const std::string waiting =
        std::string("\x80", 1) + CodeByte(WaitCode) + ShortPauses(200); // "\IY \WAIT" ...
    std::string image(235, '\x80');
    std::string drag;
    for (int i = 0; i < 100; ++i)
        drag += RegisterWrite(1 + i % 5, 100 + i);
    const auto heldWaiting = [](const ChipLook& look) {
        return PlayStateInWords(look.Playing) == "waiting (WAIT)" &&
               look.BufferedBytes == ChipModel::InputBufferSize;
    };
    return {
        {"without flow control, overrunning", false, ShortPauses(300), true,
         [](const ChipLook& look) { return look.BytesReceived >= 150; }},
        {"with flow control and a full buffer", true, ShortPauses(300), true,
         [](const ChipLook& look) {
             return look.BytesReceived >= 100 && look.BufferedBytes == ChipModel::InputBufferSize;
         }},
        {"under WAIT with flow control", true, waiting, true, heldWaiting},
        {"under WAIT without flow control", false, waiting, true,
         [](const ChipLook& look) {
             return PlayStateInWords(look.Playing) == "waiting (WAIT)" && look.BytesReceived >= 120;
         }},
        {"during an EEPROM write", false, EepromPhraseImageWrite(image), false,
         [](const ChipLook& look) { return look.BytesReceived >= 500; }},
        {"during a synth drag", false, drag, false,
         [](const ChipLook& look) { return look.BytesReceived >= 300; }},
    };
}

// At 9600 baud a character takes 1.04 ms: a stop heard within 17 characters of the click
// (the one on the line, the rest of a memory write cut by the drop, the six of the stop and
// reset) is heard within 100 ms of it.
TEST_F(VirtualChipTest, ShutUpIsHeardAtOnceWhateverTheChipIsDoing) {
    baudRate = "9600";
    for (const ShutUpCase& c : ShutUpCases()) {
        SCOPED_TRACE(c.what);
        link.CloseSerialPort();
        meanings.clear();
        long long lostBefore = 0;
        if (port->Chip()) {
            (void)port->Chip()->TakeTraffic();
            lostBefore = port->Chip()->Look().BytesLost;
        }
        flowControl = c.flowControl;
        if (c.phrase && !c.flowControl)
            dialogs.Answer(DialogAnswer::Yes);
        QObject watches;
        long long takenAtClick = -1;
        auto* poll = new QTimer(&watches);
        QObject::connect(poll, &QTimer::timeout, [&] {
            if (!port->Chip() || !c.clickWhen(port->Chip()->Look()))
                return;
            poll->stop();
            takenAtClick = port->Chip()->BytesTaken();
            link.ShutUp();
        });
        poll->start(1);
        link.SendToChip(c.sent, c.phrase);
        ASSERT_TRUE(WaitUntil([&] { return takenAtClick >= 0 && !link.Sending(); }));
        ASSERT_TRUE(WaitUntil([&] {
            const auto all = Meanings();
            return std::find(all.begin(), all.end(), "stop: buffer emptied, playing stopped") !=
                   all.end();
        }));
        ASSERT_TRUE(
            WaitUntil([&] { return PlayStateInWords(port->Chip()->Look().Playing) == "silent"; }));
        PseudoTerminal::RunEventsFor(milliseconds(50));
        EXPECT_LE(port->Chip()->BytesTaken() - takenAtClick, 17);
        const ChipLook look = port->Chip()->Look();
        EXPECT_EQ(look.Voice, VoiceState{});
        if (c.flowControl) {
            EXPECT_EQ(look.BytesLost, lostBefore);
        }
        // What came after the stop was its reset and pause, nothing of what it stopped.
        const auto all = Meanings();
        const auto stop =
            std::find(all.begin(), all.end(), "stop: buffer emptied, playing stopped");
        ASSERT_NE(stop, all.end());
        for (auto after = stop + 1; after != all.end(); ++after)
            EXPECT_TRUE(after->starts_with("RESET") || after->starts_with("P0") ||
                        after->starts_with("  plays P0"))
                << *after;
    }
}

TEST_F(VirtualChipTest, ACommandLeftHalfReadIsBrokenOnceTheLineIsQuiet) {
    baudRate = "9600";
    const std::string cut = RegisterWrite(7, 96).substr(0, 5);
    link.SendToChip(cut, false);
    ASSERT_TRUE(WaitForReceived(static_cast<long long>(cut.size())));
    ASSERT_TRUE(WaitUntil([&] {
        const auto all = Meanings();
        return std::find(all.begin(), all.end(), "broken command") != all.end();
    }));
    // What comes next is read afresh.
    link.SendToChip(std::string(1, CodeByte(PitchCode)) + CodeByte(55), false);
    ASSERT_TRUE(WaitUntil([&] { return port->Chip()->Look().Voice.Pitch == 55; }));
}

struct IdleCase : NamedCase {
    bool withSound;
    bool heldUnderWait; // flow control holds the line while the chip waits at a WAIT
    // How often the chip's thread may be switched in the second: a held line is looked at
    // ten times a second, for a program that opens it later without flow control.
    long long chipSwitches;
};

class VirtualChipIdleTest : public VirtualChipTest, public testing::WithParamInterface<IdleCase> {};

// Idle, the chip's thread (and its sound's) sleep: over a second in which nothing plays and
// nothing arrives they are hardly switched at all (a held line a few times more), where a
// thread that looked every 20 ms would be switched about fifty times.
TEST_P(VirtualChipIdleTest, TheChipsThreadsSleepWhileNothingPlaysOrArrives) {
    const IdleCase& c = GetParam();
    if (c.withSound)
        port->SetChipMade([&](VirtualChip& chip) {
            chip.AttachSound(std::make_shared<PcmQueue>(PcmSampleRate));
        });
    flowControl = c.heldUnderWait;
    baudRate = "9600";
    if (c.heldUnderWait) {
        // WAIT, then more than the buffer holds: the rest waits on the line for good.
        link.SendToChip(std::string(1, CodeByte(WaitCode)) + std::string(70, '\x05'), true);
        ASSERT_TRUE(WaitUntil([&] {
            return port->Chip() && port->Chip()->Look().BufferedBytes == ChipModel::InputBufferSize;
        }));
    } else {
        link.SendToChip(EncodeCodeText("\\HE \\EH \\LE \\OW \\P1 \\B0"), true);
        ASSERT_TRUE(WaitUntil([&] {
            return !link.IsPortOpen() &&
                   PlayStateInWords(port->Chip()->Look().Playing) == "silent" &&
                   (!c.withSound || port->Chip()->Sound()->Silent());
        }));
        if (c.withSound) {
            EXPECT_GT(port->Chip()->Sound()->Recording().size(), 0u);
        }
    }
    const long long chipBefore = ThreadSwitches(VirtualChip::ThreadName);
    const long long soundBefore = ThreadSwitches(ChipSoundPlayer::ThreadName);
    ASSERT_GE(chipBefore, 0);
    if (c.withSound) {
        EXPECT_GE(soundBefore, 0);
    }
    std::this_thread::sleep_for(1s);
    EXPECT_LE(ThreadSwitches(VirtualChip::ThreadName) - chipBefore, c.chipSwitches);
    // (espeak-ng's own thread, started from the sound's, bears its name too, and sleeps too.)
    EXPECT_LE(ThreadSwitches(ChipSoundPlayer::ThreadName) - soundBefore, 5);
}

INSTANTIATE_TEST_SUITE_P(Idle, VirtualChipIdleTest,
                         testing::Values(IdleCase{{"after a phrase"}, false, false, 5},
                                         IdleCase{{"after a phrase, with sound"}, true, false, 5},
                                         IdleCase{
                                             {"held by flow control at a WAIT"}, false, true, 15}),
                         CaseName<IdleCase>);

} // namespace

// What the chip's sound makes while a long phrase arrives on a flow-controlled line, the rest
// of it held back on the line while it plays, is sample for sample what wav makes of the
// same bytes.
TEST_F(VirtualChipTest, ItsSoundOfALongPhraseIsWhatWavMakesOfIt) {
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    const std::shared_ptr<PcmQueue> queue = std::make_shared<PcmQueue>(PcmSampleRate);
    port->SetChipMade([&](VirtualChip& chip) { chip.AttachSound(queue); });
    flowControl = true;
    baudRate = "9600";
    const VoiceState voice;
    std::string bytes = VoiceControlPrefix(voice.Volume, voice.Speed, voice.Pitch, voice.Bend);
    // More than the chip's buffer holds.
    for (int i = 0; i < 60; ++i)
        bytes += static_cast<char>(FirstSpeechCode + (i * 37) % 72);
    link.SendToChip(bytes, true);
    ASSERT_TRUE(WaitUntil(
        [&] {
            return port->Chip() &&
                   port->Chip()->Look().BytesReceived == static_cast<long long>(bytes.size()) &&
                   PlayStateInWords(port->Chip()->Look().Playing) == "silent" &&
                   port->Chip()->Sound()->Silent();
        },
        seconds(30)));
    const PcmSamples live = port->Chip()->Sound()->Recording();
    ChipSoundStream offline(SpeechEngine::Shared());
    offline.Take(PlayedOnFreshChip(bytes, 9600, hours(1)));
    const PcmSamples made = offline.RenderAll();
    ASSERT_EQ(live.size(), made.size());
#ifndef TELLOMAT_UNDER_SANITIZERS
    // (Under AddressSanitizer espeak-ng says every text in this process, each a little
    // different from the last.)
    const auto differs = std::mismatch(live.begin(), live.end(), made.begin());
    EXPECT_TRUE(differs.first == live.end())
        << "the first sample that differs is at "
        << static_cast<double>(differs.first - live.begin()) / PcmSampleRate << " s";
#endif
}
