// SPDX-License-Identifier: GPL-3.0-or-later
// Sends a 2,000-character phrase through a pseudo-terminal at 9600 and 19200 baud, several
// times, and prints two kinds of figures, each as a median with its spread:
// - observed: what really arrived at the pseudo-terminal's far end and when (each byte is
//   stamped by the reader as it arrives), the processor time, how long window events waited;
// - estimate: what the line model says a real line at that rate would still carry. A
//   pseudo-terminal has no line speed, so these cannot be observed here.
// The same send also goes to the virtual chip at 2400, 4800, 9600 and 19200 baud: observed,
// the rate at which the chip takes the bytes off its pseudo-terminal's master against the
// line's rate.
// The whole sends' far end is read by another process, and each is followed by a floor loop
// in a process of its own that writes the same bytes one at a time, 16 ahead of a line model:
// both processor times are the whole process's. A send waiting on a port that never drains
// prints its processor share and how often it looks at the port.
// Parts: whole, events, stops, held, vanished, virtual (all when none is named).
// `--arrivals FILE` also writes every byte's arrival time of every run to FILE (CSV).
#include "bench/link/FloorSend.h"
#include "bench/link/LineReader.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/EventProbe.h"
#include "bench/support/Figures.h"
#include "bench/support/ProcessTime.h"
#include "bench/support/VirtualChipSend.h"
#include "bench/support/WholeSend.h"
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "serial/PseudoTerminalPair.h"
#include "tests/link/HeldOutput.h"
#include "tests/link/LinkOnPty.h"
#include "windowkit/ProgramFont.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;
using Clock = steady_clock;

constexpr std::size_t PhraseLength = 2000;
constexpr std::size_t StopAfter = 1000; // characters handed over before the stop
constexpr int Runs = 5;

std::string Phrase(std::size_t length) {
    std::string codes;
    for (std::size_t i = 0; i < length; ++i)
        codes += static_cast<char>(128 + i % 27);
    return codes;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs `action` from the event loop as soon as the send has handed `count` characters to the
// port, as a click during the send would.
class AfterWritten {
  public:
    AfterWritten(const RecordingSerialPort& port, std::size_t count, std::function<void()> action)
        : action_(std::move(action)) {
        poll_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&poll_, &QTimer::timeout, [this, &port, count] {
            if (port.writes.size() < count)
                return;
            poll_.stop();
            action_();
        });
        poll_.start(0);
    }

  private:
    QTimer poll_;
    std::function<void()> action_;
};

// Writes each arrival of one run as "rate,run,what,index,byte,arrived_ms" with the time from
// the start of the send.
class ArrivalLog {
  public:
    explicit ArrivalLog(const char* path) : file_(path ? std::fopen(path, "w") : nullptr) {
        if (file_)
            std::fprintf(file_, "rate,run,what,index,byte,arrived_ms\n");
    }
    ~ArrivalLog() {
        if (file_)
            std::fclose(file_);
    }
    ArrivalLog(const ArrivalLog&) = delete;
    ArrivalLog& operator=(const ArrivalLog&) = delete;

    void Write(int rate, int run, const char* what, Clock::time_point start,
               const std::vector<PseudoTerminal::Arrival>& arrivals) {
        if (!file_)
            return;
        for (std::size_t i = 0; i < arrivals.size(); ++i)
            std::fprintf(file_, "%d,%d,%s,%zu,%u,%.3f\n", rate, run, what, i, arrivals[i].Byte,
                         MillisecondsOf(arrivals[i].At - start));
    }

  private:
    std::FILE* file_;
};

// Before each run: the line has drained and both records are empty.
void StartAfresh(LinkOnPty& chip, std::size_t expected) {
    chip.pty.WaitForBytes(expected, seconds(10));
    PseudoTerminal::RunEventsFor(milliseconds(50));
    chip.pty.Clear();
    chip.port->writes.clear();
}

// A link on a pseudo-terminal whose far end is read by another process: the sending process
// then holds the program's work alone, and no read wakes it.
struct LinkOnSeparateReader {
    explicit LinkOnSeparateReader(Dialogs& dialogs, int rate)
        : reader(pair.Master()), baudRate(std::to_string(rate)),
          link(MakePort(), dialogs,
               ChipLinkControls{
                   .PortText = [this] { return pair.SlaveName(); },
                   .FlowControl = [] { return false; },
                   .BaudRate = [this] { return baudRate; },
                   .PaintPortBox = {},
                   .ShowPortAdvice = {},
               }) {}

    std::unique_ptr<SerialPort> MakePort() {
        auto made = std::make_unique<RecordingSerialPort>();
        port = made.get();
        return made;
    }

    PseudoTerminalPair pair;
    LineReader reader;
    std::string baudRate;
    RecordingSerialPort* port = nullptr;
    ChipLink link;
};

void MeasureWholeSends(int rate, ArrivalLog& log) {
    AnsweringDialogs dialogs(DialogAnswer::Yes);
    LinkOnSeparateReader chip(dialogs, rate);
    if (!chip.pair.IsOpen() || !chip.reader.IsRunning()) {
        std::printf("%d baud: no pseudo-terminal or reader process\n", rate);
        return;
    }
    const std::string phrase = Phrase(PhraseLength);
    const double lineSeconds = PhraseLength * 10.0 / rate;
    std::vector<double> lastArrival, observedRate, longestGap, processTime, cpuShare,
        estimateOnLine, handed, queueOnLine, floorLoop, floorProcess, floorShare;
    for (int run = 0; run < Runs; ++run) {
        // The line drains and both records start empty. The idle second has passed during
        // the floor loop before: the port opens again here, outside the figures.
        PseudoTerminal::RunEventsFor(milliseconds(50));
        chip.link.SendToChip("", true);
        (void)chip.reader.Collect(0, milliseconds(0));
        chip.port->writes.clear();
        chip.port->writes.reserve(PhraseLength);

        const Clock::time_point start = Clock::now();
        const double cpuStart = ProcessSeconds();
        const Clock::time_point end = SendWhole(chip.link, phrase, true);
        const double cpu = ProcessSeconds() - cpuStart;
        const auto arrivals = chip.reader.Collect(PhraseLength, seconds(10)); // outside

        // The floor loop on the same pseudo-terminal, right after the program's send.
        const FloorSendFigures floor = MeasureFloorSend(chip.pair.SlaveName(), rate, PhraseLength);
        (void)chip.reader.Collect(PhraseLength, seconds(10));
        if (floor.Ran) {
            floorLoop.push_back(1000.0 * floor.LoopSeconds);
            floorProcess.push_back(1000.0 * floor.ProcessSeconds);
            floorShare.push_back(100.0 * floor.LoopSeconds / floor.WallSeconds);
        }

        const double wall = duration<double>(end - start).count();
        processTime.push_back(1000.0 * cpu);
        cpuShare.push_back(100.0 * cpu / wall);
        handed.push_back(wall);
        estimateOnLine.push_back(wall + QueuedOnLineAt(chip.port->writes, end, rate) * 10.0 / rate);
        queueOnLine.push_back(DeepestQueueOnLine(chip.port->writes, rate));
        std::vector<PseudoTerminal::Arrival> logged;
        for (const auto& arrival : arrivals)
            logged.push_back({arrival.Byte, arrival.At});
        log.Write(rate, run, "whole", start, logged);
        if (arrivals.size() != PhraseLength)
            std::printf("  run %d: %zu of %zu bytes arrived\n", run, arrivals.size(), PhraseLength);
        if (arrivals.empty())
            continue;
        const double last = duration<double>(arrivals.back().At - start).count();
        Clock::duration gap{};
        for (std::size_t i = 1; i < arrivals.size(); ++i)
            gap = std::max(gap, arrivals[i].At - arrivals[i - 1].At);
        lastArrival.push_back(last);
        observedRate.push_back(100.0 * lineSeconds / last);
        longestGap.push_back(MillisecondsOf(gap));
    }
    chip.link.CloseSerialPort();
    std::printf("%d baud, a whole send of %zu characters (a real line needs %.3f s; the far end "
                "read by another process):\n",
                rate, PhraseLength, lineSeconds);
    PrintSpread("observed: send handed its last character over", SpreadOf(handed), "s", 62, 3);
    PrintSpread("observed: last byte arrived after", SpreadOf(lastArrival), "s", 62, 3);
    PrintSpread("observed: arrival rate against the line rate", SpreadOf(observedRate), "%", 62, 1);
    PrintSpread("observed: longest gap between two arrivals", SpreadOf(longestGap), "ms", 62);
    PrintSpread("observed: processor time of the sending process", SpreadOf(processTime), "ms", 62);
    PrintSpread("floor: the same by a loop 16 ahead of a line model", SpreadOf(floorLoop), "ms",
                62);
    PrintSpread("floor: that loop's whole process, seen from outside", SpreadOf(floorProcess), "ms",
                62);
    PrintSpread("observed: processor share of the send's wall time", SpreadOf(cpuShare), "%", 62,
                1);
    PrintSpread("floor: processor share of the loop's wall time", SpreadOf(floorShare), "%", 62, 1);
    PrintSpread("estimate: last character off a real line after", SpreadOf(estimateOnLine), "s", 62,
                3);
    PrintSpread("estimate: most characters queued ahead of a real line", SpreadOf(queueOnLine),
                "chars", 62, 0);
}

// A port whose queue never drains (its line's output held, as a legacy port with nothing
// behind it): the processor share and the looks at the port while a send waits there.
void MeasureHeldPort() {
    constexpr auto Waited = milliseconds(2000);
    std::vector<double> share, looks;
    for (int run = 0; run < Runs; ++run) {
        AnsweringDialogs dialogs(DialogAnswer::Yes);
        LinkOnSeparateReader chip(dialogs, 9600);
        chip.link.SendToChip("", true);
        if (!HoldOutput(chip.pair.SlaveName(), true)) {
            std::printf("A held port: the pseudo-terminal's output cannot be held\n");
            return;
        }
        // The send fills the port, then waits; the wait is measured apart from the filling.
        double cpuStart = 0;
        long looksStart = 0;
        QTimer::singleShot(milliseconds(200), [&] {
            cpuStart = ProcessSeconds();
            looksStart = chip.port->queueLooks;
        });
        QTimer::singleShot(milliseconds(200) + Waited, [&] {
            share.push_back(100.0 * (ProcessSeconds() - cpuStart) /
                            duration<double>(Waited).count());
            looks.push_back(static_cast<double>(chip.port->queueLooks - looksStart) /
                            duration<double>(Waited).count());
            chip.link.CloseSerialPort();
        });
        (void)SendWhole(chip.link, Phrase(40), true);
        HoldOutput(chip.pair.SlaveName(), false);
    }
    std::printf("A send waiting on a port whose queue never drains, 9600 baud:\n");
    PrintSpread("observed: processor share of the sending process", SpreadOf(share), "%", 62, 2);
    PrintSpread("observed: looks at the port's queue a second", SpreadOf(looks), "", 62, 1);
}

void MeasureEventWaits(LinkOnPty& chip, int rate) {
    const std::string phrase = Phrase(PhraseLength);
    QObject receiver;
    std::vector<double> longest, percentile99;
    for (int run = 0; run < Runs; ++run) {
        StartAfresh(chip, PhraseLength);
        EventProbe probe(&receiver);
        (void)SendWhole(chip.link, phrase, true);
        longest.push_back(probe.LongestMilliseconds());
        percentile99.push_back(probe.Percentile99Milliseconds());
    }
    StartAfresh(chip, PhraseLength);
    std::printf("  (window events posted every 0.5 ms during the send; one character takes "
                "%.3f ms)\n",
                10000.0 / rate);
    PrintSpread("observed: longest wait of a window event", SpreadOf(longest), "ms", 62);
    PrintSpread("observed: 99 in 100 window events waited at most", SpreadOf(percentile99), "ms",
                62);
}

void MeasureStops(LinkOnPty& chip, int rate, ArrivalLog& log) {
    const std::string phrase = Phrase(PhraseLength);
    const std::string stop = StopAndResetString();
    std::vector<double> phraseAfter, allAfter, stopToLast, estimateOnLine;
    std::printf("  a stop after %zu characters; observed: each byte that arrived after it, in ms "
                "after the stop:\n",
                StopAfter);
    for (int run = 0; run < Runs; ++run) {
        StartAfresh(chip, 0);
        Clock::time_point stopped{};
        std::size_t writtenBeforeStop = 0;
        const Clock::time_point start = Clock::now();
        AfterWritten shutUp(*chip.port, StopAfter, [&] {
            stopped = Clock::now();
            writtenBeforeStop = chip.port->writes.size();
            chip.link.StopSending(); // what the "Shut Up" buttons do first
            chip.link.SendToChip(stop, false);
        });
        (void)SendWhole(chip.link, phrase, true);
        chip.pty.WaitForBytes(writtenBeforeStop + stop.size(), seconds(10)); // outside

        const auto arrivals = chip.pty.Arrivals();
        log.Write(rate, run, "stop", start, arrivals);
        std::string phraseTimes;
        std::string stopTimes;
        int phraseBytes = 0;
        int bytes = 0;
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            if (arrivals[i].At <= stopped)
                continue;
            ++bytes;
            const bool stopString = i >= writtenBeforeStop;
            phraseBytes += stopString ? 0 : 1;
            char time[32];
            std::snprintf(time, sizeof time, " %.2f", MillisecondsOf(arrivals[i].At - stopped));
            (stopString ? stopTimes : phraseTimes) += time;
        }
        std::printf("    run %d: phrase%s | stop string%s\n", run + 1, phraseTimes.c_str(),
                    stopTimes.c_str());
        phraseAfter.push_back(phraseBytes);
        allAfter.push_back(bytes);
        stopToLast.push_back(arrivals.empty() ? 0 : MillisecondsOf(arrivals.back().At - stopped));
        estimateOnLine.push_back(chip.QueuedOnLineAt(stopped, rate));
    }
    PrintSpread("observed: phrase bytes that arrived after the stop", SpreadOf(phraseAfter),
                "bytes", 62, 1);
    PrintSpread("observed: all bytes that arrived after the stop", SpreadOf(allAfter), "bytes", 62,
                1);
    PrintSpread("observed: from the stop to the last byte", SpreadOf(stopToLast), "ms", 62);
    PrintSpread("estimate: phrase characters a real line still carried", SpreadOf(estimateOnLine),
                "chars", 62, 1);
}

// The far end goes away between sends: the processor time of the idle second after it.
void MeasureVanishedPeer() {
    std::vector<double> cpu, wall;
    for (int run = 0; run < Runs; ++run) {
        AnsweringDialogs dialogs(DialogAnswer::Yes);
        LinkOnPty chip(dialogs);
        chip.link.SendToChip("\x80", true);
        chip.pty.WaitForBytes(1);
        chip.pty.CloseMaster();
        const double cpuStart = ThreadCpuSeconds();
        const auto start = Clock::now();
        PseudoTerminal::WaitUntil([&] { return !chip.link.IdleTimerArmed(); }, seconds(3));
        cpu.push_back(1000.0 * (ThreadCpuSeconds() - cpuStart));
        wall.push_back(MillisecondsOf(Clock::now() - start));
    }
    std::printf("Far end gone between sends:\n");
    PrintSpread("observed: time until the idle close", SpreadOf(wall), "ms", 62);
    PrintSpread("observed: processor time meanwhile", SpreadOf(cpu), "ms", 62);
}

// The whole send to the virtual chip, which reads its master no faster than the line.
void MeasureOnVirtualChip() {
    const std::string phrase = Phrase(PhraseLength);
    std::printf("The same %zu characters to the virtual chip, without flow control; observed: "
                "the rate at which the chip takes them off the master, first to last, against "
                "the line (goal at least 0.99):\n",
                PhraseLength);
    PrintVirtualChipSendRates([&](int) { return phrase; }, Runs);
}

} // namespace

int main(int argc, char** argv) {
    // The benchmark started again as the far end's reader or as the floor loop.
    RememberThisProgram(argv[0]);
    if (argc > 1 && std::string(argv[1]) == LineReader::LineReaderOption)
        return LineReader::RunChild();
    if (argc > 1 && std::string(argv[1]) == FloorOption)
        return RunFloorSend(argc, argv);
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();
    const char* arrivals = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--arrivals")
            arrivals = argv[i + 1];
    ArrivalLog log(arrivals);
    // Parts named on the command line run alone; with none named, all of them run.
    const std::vector<std::string> parts = {"whole", "events",   "stops",
                                            "held",  "vanished", "virtual"};
    const bool someNamed = std::any_of(parts.begin(), parts.end(), [&](const std::string& part) {
        return std::find(argv + 1, argv + argc, part) != argv + argc;
    });
    const auto wanted = [&](const std::string& part) {
        return !someNamed || std::find(argv + 1, argv + argc, part) != argv + argc;
    };

    for (const int rate : {9600, 19200}) {
        if (wanted("whole"))
            MeasureWholeSends(rate, log);
        if (!wanted("events") && !wanted("stops"))
            continue;
        AnsweringDialogs dialogs(DialogAnswer::Yes);
        LinkOnPty chip(dialogs);
        chip.baudRate = std::to_string(rate);
        chip.link.SendToChip("", true); // opens the port, so that no figure includes the open
        if (wanted("events"))
            MeasureEventWaits(chip, rate);
        if (wanted("stops"))
            MeasureStops(chip, rate, log);
        chip.link.CloseSerialPort();
    }
    if (wanted("held"))
        MeasureHeldPort();
    if (wanted("vanished"))
        MeasureVanishedPeer();
    if (wanted("virtual"))
        MeasureOnVirtualChip();
    return 0;
}
