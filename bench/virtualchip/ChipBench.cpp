// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual chip's figures, each a median with its spread over several runs:
// - decoding: how fast the one stream decoder, and the whole chip model, read the program's
//   strings, against the fastest line the program offers (19200 baud, 1,920 characters a
//   second); the model with a held line looked at again when the sound playing ends, as the
//   virtual chip does, and at every character time, with a check that both play the same;
// - sending to the virtual chip at 2400, 4800, 9600 and 19200 baud: the rate at which the chip
//   takes the bytes off its pseudo-terminal's master against the line's rate (the chip takes a
//   byte when it is there and the line is free, so a slower sender shows as a lower rate);
// - Shut Up during a long phrase, with and without flow control: the sound codes the chip
//   still starts between the click and its hearing "\0RX";
// - a long phrase with the monitor closed, open, and opening by itself at its first byte: how
//   long window events wait meanwhile;
// - a send to a real port with the monitor closed: the window thread's processor share for a
//   long send beside a short one;
// - keeping the chip's memory in its file: one memory handed over and written, against one
//   safe replacement of the same 256 bytes alone, beside the time a memory write takes on the
//   fastest line (the writes of a burst faster than this are joined into one).
#include "bench/support/BenchParts.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/EventProbe.h"
#include "bench/support/Figures.h"
#include "bench/support/VirtualChipSend.h"
#include "bench/support/WholeSend.h"
#include "chipfacts/LineRates.h"
#include "chipmodel/ChipModel.h"
#include "files/AtomicFile.h"
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "monitor/frmChipMonitor.h"
#include "serial/QtSerialPort.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/link/RecordingSerialPort.h"
#include "tests/support/TempFolder.h"
#include "virtualchip/ChipMemoryFile.h"
#include "virtualchip/ChipPort.h"
#include "windowkit/ProgramFont.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using Clock = steady_clock;

constexpr int Runs = 5;
constexpr double FastestLine = 1920.0; // characters a second at 19200 baud

// What the program sends in a session: an EEPROM write of a full image, an event write,
// register writes, a detune write, a long phrase with voice codes, a stop.
std::string SessionStream() {
    std::string image(16, '\x10');
    for (int i = 16; i < 235; ++i)
        image += static_cast<char>(128 + i % 70);
    EventConfigurationBytes events;
    events.Events.fill(0xD0);
    std::string stream = EepromPhraseImageWrite(image) + EventConfigurationWrite(events);
    for (int r = 0; r < 16; ++r)
        stream += RegisterWrite(r, r * 250);
    stream += DetuneWrite(0x80);
    for (int i = 0; i < 500; ++i)
        stream += i % 50 == 0 ? std::string{22, static_cast<char>(i % 200)}
                              : std::string(1, static_cast<char>(128 + i % 70));
    return stream + StopAndResetString();
}

// What a chip model did with `repeats` sessions as the line feeds it: a character time passes
// before each byte, and with flow control a byte the chip does not take yet waits while chip
// time goes on. The virtual chip's thread looks at a held line again when the sound playing
// ends, in whole character times, so the chip takes the byte when a line that offered it at
// every character time would have; `everyCharacter` offers it at every one instead.
struct ModelFed {
    double milliseconds = 0;
    long long started = 0;
    long long lost = 0;
    std::vector<ChipActivity> firstSession;
};

ModelFed FeedModel(const std::string& session, int repeats, bool everyCharacter) {
    ChipModel chip;
    const auto characterTime = duration_cast<ChipDuration>(CharacterTime(19200));
    ModelFed fed;
    fed.milliseconds = TimeMilliseconds([&] {
        for (int i = 0; i < repeats; ++i) {
            for (const char c : session) {
                const auto byte = static_cast<std::uint8_t>(c);
                chip.Advance(characterTime);
                while (!chip.TakesNow(byte)) {
                    const ChipDuration left =
                        everyCharacter ? characterTime : chip.PlayingLeft().value_or(characterTime);
                    chip.Advance(characterTime *
                                 std::max<long long>(1, (left + characterTime - ChipDuration(1)) /
                                                            characterTime));
                }
                chip.Receive(byte);
            }
            std::vector<ChipActivity> activity = chip.TakeActivity();
            for (const ChipActivity& done : activity)
                fed.started += done.What == ChipActivity::Kind::Sound ? 1 : 0;
            if (i == 0)
                fed.firstSession = std::move(activity);
        }
    });
    fed.lost = chip.BytesLost();
    return fed;
}

void MeasureDecoding() {
    const std::string session = SessionStream();
    constexpr int Repeats = 400;
    const double characters = static_cast<double>(session.size()) * Repeats;
    std::vector<double> decoder;
    std::vector<double> model;
    std::vector<double> everyCharacter;
    std::vector<double> sounds;
    std::vector<double> lost;
    bool same = true;
    for (int run = 0; run < Runs; ++run) {
        ChipStreamDecoder reader;
        std::size_t events = 0;
        const double decoderMs = TimeMilliseconds([&] {
            for (int i = 0; i < Repeats; ++i) {
                reader.feed(session);
                events += reader.TakeDecoded().size();
            }
        });
        decoder.push_back(characters / (decoderMs / 1000) / FastestLine);
        const ModelFed fed = FeedModel(session, Repeats, false);
        model.push_back(characters / (fed.milliseconds / 1000) / FastestLine);
        sounds.push_back(static_cast<double>(fed.started) / Repeats);
        lost.push_back(static_cast<double>(fed.lost) / Repeats);
        const ModelFed polled = FeedModel(session, Repeats, true);
        everyCharacter.push_back(characters / (polled.milliseconds / 1000) / FastestLine);
        same = same && polled.firstSession == fed.firstSession && polled.started == fed.started &&
               polled.lost == fed.lost;
        if (events == 0)
            std::printf("no events decoded\n");
    }
    std::printf("Decoding %zu characters (%d sessions of %zu), times the 19200-baud line's "
                "1,920 characters a second (goal at least 1000; the model within 3 times the "
                "decoder):\n",
                session.size() * Repeats, Repeats, session.size());
    PrintSpread("stream decoder alone", SpreadOf(decoder), "x", 52, 0);
    PrintSpread("chip model (decoder, buffer, activity)", SpreadOf(model), "x", 52, 0);
    PrintSpread("  held line looked at every character time", SpreadOf(everyCharacter), "x", 52, 0);
    std::printf("  %-52s %s\n", "the same activity both ways", same ? "yes" : "NO");
    PrintSpread("  sounds it started a session, fed paced", SpreadOf(sounds), "", 52, 1);
    PrintSpread("  bytes it lost a session", SpreadOf(lost), "", 52, 1);
}

void MeasureSendRates() {
    std::printf("Sending pauses (P0, which play at once) to the virtual chip, about a second "
                "of line time each; the rate at which the chip takes them off the master, "
                "first to last, against the line (goal at least 0.99):\n");
    // A second of line time at each rate.
    PrintVirtualChipSendRates(
        [](int rate) { return std::string(static_cast<std::size_t>(rate / 10), '\0'); }, Runs);
}

void MeasureShutUp() {
    std::printf("Shut Up after 300 codes of a 1,000-code phrase of vowels at 9600 baud: sound "
                "codes the chip still starts before it hears \"\\0RX\" (goal at most 16; Shut Up "
                "drops what the port still holds):\n");
    for (const bool flow : {false, true}) {
        std::vector<double> played;
        for (int run = 0; run < Runs; ++run) {
            AnsweringDialogs dialogs(DialogAnswer::Yes);
            LinkOnVirtualChip chip(dialogs);
            chip.flowControl = flow;
            long long atClick = -1;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (chip.writes->writes.size() < 300 || atClick >= 0)
                    return;
                atClick = chip.Chip().Look().CodesPlayed;
                chip.link.ShutUp(); // what the "Shut Up" buttons do
            });
            watch.start(1);
            chip.link.SendToChip(std::string(1000, '\x84'), true);
            RunEventsUntil([&] { return chip.Chip().Look().CodesPlayedAtStop >= 0; }, seconds(20));
            const ChipLook look = chip.Chip().Look();
            if (atClick < 0 || look.CodesPlayedAtStop < 0) {
                std::printf("  the stop was not heard\n");
                continue;
            }
            played.push_back(static_cast<double>(look.CodesPlayedAtStop - atClick));
        }
        PrintSpread(flow ? "with flow control" : "without flow control", SpreadOf(played), "codes",
                    40, 1);
    }
}

// The monitor's state while the phrase streams. It opens by itself at the first thing the chip
// hears, so a closed monitor is one that has opened and been closed, as the user leaves it;
// its opening at the first byte is a figure of its own.
enum class MonitorDuringSend { Closed, Open, OpensAtFirstByte };

void MeasureMonitor(MonitorDuringSend state) {
    const char* const described[] = {"closed (opened once and closed)", "open",
                                     "opening by itself at the first byte"};
    std::printf("The monitor %s while a 4,000-code phrase streams at 19200 baud: window "
                "events' waits during the send (goal with it open: longest under 5 ms):\n",
                described[static_cast<int>(state)]);
    std::vector<double> longest;
    std::vector<double> percentile99;
    std::vector<double> ratios;
    for (int run = 0; run < Runs; ++run) {
        AnsweringDialogs dialogs(DialogAnswer::Yes);
        LinkOnVirtualChip chip(dialogs);
        chip.baudRate = "19200";
        frmChipMonitor monitor(*chip.port, dialogs);
        chip.link.SendToChip("", true);
        // Open or closed, the window is made and drawn before the send: what is measured is
        // its following the chip, or its staying out of the way.
        if (state != MonitorDuringSend::OpensAtFirstByte)
            monitor.ShowMonitor();
        if (state == MonitorDuringSend::Closed) {
            RunEventsUntil([] { return false; }, milliseconds(100));
            monitor.close();
        }
        RunEventsUntil([] { return false; }, milliseconds(300));
        QObject receiver;
        const std::size_t count = 4000;
        chip.Chip().NoteTakeTimes(true);
        {
            EventProbe probe(&receiver);
            (void)SendWhole(chip.link, std::string(count, '\0'), true);
            longest.push_back(probe.LongestMilliseconds());
            percentile99.push_back(probe.Percentile99Milliseconds());
        }
        RunEventsUntil([&] { return chip.Chip().TakeTimes().size() >= count; }, seconds(10));
        const auto taken = chip.Chip().TakeTimes();
        if (taken.size() >= count)
            ratios.push_back((static_cast<double>(count) - 1) * 10.0 / 19200 /
                             duration<double>(taken.back() - taken.front()).count());
    }
    PrintSpread("longest wait", SpreadOf(longest), "ms", 40, 3);
    PrintSpread("99 in 100 within", SpreadOf(percentile99), "ms", 40, 3);
    PrintSpread("rate the chip took the bytes at", SpreadOf(ratios), "of the line", 40, 4);
}

// The window thread's processor time over the wall time of the send.
double ThreadShareOf(const std::function<void()>& work) {
    timespec before{};
    timespec after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    const auto start = Clock::now();
    work();
    const double wall = duration<double>(Clock::now() - start).count();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    const double cpu = static_cast<double>(after.tv_sec - before.tv_sec) +
                       static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e9;
    return wall > 0 ? cpu / wall : 0;
}

void MeasureRealPortShare() {
    std::printf("A send to a real port (a pseudo-terminal) at 19200 baud with the monitor "
                "closed: the window thread's processor share, a long send beside a short one "
                "(goal: within 1.2 times):\n");
    for (const std::size_t count : {std::size_t{2000}, std::size_t{30000}}) {
        std::vector<double> shares;
        for (int run = 0; run < 3; ++run) {
            AnsweringDialogs dialogs(DialogAnswer::Yes);
            PseudoTerminal realPort;
            auto made = std::make_unique<ChipPort>(std::make_unique<QtSerialPort>());
            ChipPort& port = *made;
            frmChipMonitor monitor(port, dialogs);
            ChipLink link(std::move(made), dialogs,
                          ChipLinkControls{.PortText = [&] { return realPort.SlaveName(); },
                                           .FlowControl = [] { return false; },
                                           .BaudRate = [] { return std::string("19200"); },
                                           .PaintPortBox = {},
                                           .ShowPortAdvice = {}});
            link.SendToChip("", true);
            const std::string phrase(count, '\x80');
            shares.push_back(ThreadShareOf([&] { (void)SendWhole(link, phrase, true); }));
        }
        PrintSpread(std::to_string(count) + " codes", SpreadOf(shares), "of a core", 40, 3);
    }
}

void MeasureMemoryFile() {
    constexpr int Writes = 21;
    const TempFolder folder;
    std::printf("Keeping the chip's memory in %s:\n", folder.Path().c_str());
    ChipMemory memory{};
    memory.fill(0xFF);
    std::vector<double> kept;
    {
        ChipMemoryFile file(folder / "VirtualChip.bin");
        for (int i = 0; i < Writes; ++i) {
            memory[DetuneOffset] = static_cast<std::uint8_t>(i);
            kept.push_back(TimeMilliseconds([&] {
                file.Keep(memory);
                file.Flush();
            }));
        }
    }
    std::vector<double> alone;
    const std::string bytes(reinterpret_cast<const char*>(memory.data()), memory.size());
    for (int i = 0; i < Writes; ++i)
        alone.push_back(
            TimeMilliseconds([&] { (void)WriteFileAtomically(folder / "Alone.bin", bytes); }));
    PrintSpread("handed over and written (observed)", SpreadOf(kept), "ms");
    PrintSpread("floor: one safe replacement alone (observed)", SpreadOf(alone), "ms");
    const double lineTime = MillisecondsOf(CharacterTime(19200)) *
                            static_cast<double>(MemoryByteWrite(235, 0x42).size());
    std::printf("  %-52s %.2f ms\n", "one memory write at 19200 baud (estimate)", lineTime);
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();
    // Names on the command line pick parts: decoding, rates, shutup, realport, monitor,
    // memory.
    const auto wanted = [&](const char* part) { return PartWanted(argc, argv, part); };
    if (wanted("decoding"))
        MeasureDecoding();
    if (wanted("rates"))
        MeasureSendRates();
    if (wanted("shutup"))
        MeasureShutUp();
    if (wanted("realport"))
        MeasureRealPortShare();
    if (wanted("monitor")) {
        MeasureMonitor(MonitorDuringSend::Closed);
        MeasureMonitor(MonitorDuringSend::Open);
        MeasureMonitor(MonitorDuringSend::OpensAtFirstByte);
    }
    if (wanted("memory"))
        MeasureMemoryFile();
    return 0;
}
