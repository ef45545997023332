// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start and its rest, each beside a bare Qt 6 window's, both run as child
// processes and measured the same way from outside:
// - start-up: from starting the process to its first window painted (the first-paint probe,
//   loaded into each with LD_PRELOAD, tells when the event loop has come round after that
//   paint), beside an empty bare window and one with a line of text: any window with text
//   pays for finding and loading a font, which the empty one never does. The program starts as a
//   user's first start does: no files yet, the port box on the virtual chip.
// - the idle program: the wake-ups (the times any thread was switched out, waiting or
//   pre-empted, from /proc/<pid>/task/*/status) and the processor time over a fixed span of
//   rest, after the virtual chip was used once (a short phrase played out at the sound
//   output, the monitor opened by itself and was closed, the port closed after its idle
//   second); the bare window rests over the same span. Each span begins once the child has
//   not woken for 200 ms, and how long that took is printed too: the program's output plays a
//   second of silence after a sound before it rests.
// - memory at start: the peak resident memory (VmHWM) a second after the process started, of a
//   first start beside the bare windows', the first-paint probe loaded into each alike (and
//   the program left running after its first paint, as a user's is).
// `startup`, `idle` and `memory` pick parts; `--span SECONDS` sets the idle span (5 s unless
// given).
#include "app/ProgramWindows.h"
#include "bench/support/BenchParts.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/Figures.h"
#include "bench/support/PeakMemory.h"
#include "virtualchip/ChipPort.h"
#include "virtualchip/ChipSoundOutput.h"
#include "windowkit/EndOnSignal.h"
#include "windowkit/ProgramFont.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;

constexpr int StartRuns = 21;
constexpr int IdleRuns = 3;
constexpr int MemoryRuns = 11;
const std::string ProbeVariable = std::string("LD_PRELOAD=") + TELLOMAT_FIRST_PAINT_PROBE;

// How long after its start a child's first paint came, in milliseconds; nothing when it
// reported none.
std::optional<double> StartToFirstPaint(const std::string& program,
                                        const std::vector<std::string>& arguments) {
    ChildProcess child(program, arguments, {ProbeVariable});
    if (!child.Started())
        return std::nullopt;
    const auto line = child.ReadLine(seconds(20));
    if (!line)
        return std::nullopt;
    return static_cast<double>(std::atoll(line->c_str()) - child.StartedAt()) / 1e6;
}

// One figure of the program's first start beside the bare window's (empty and with a line of
// text), each a child process, taken in turn so that a disturbance of the machine falls on
// all alike. A first run of each puts the libraries in the page cache; it is not counted.
void MeasureAgainstBareWindows(
    const char* title, const char* unit, const char* leftOut,
    const std::function<std::optional<double>(const std::string&, const std::vector<std::string>&)>&
        measure,
    int runs) {
    QTemporaryDir folder;
    const std::vector<std::string> program{"--data-dir", folder.path().toStdString()};
    std::printf("%s, as child processes (%s):\n", title, std::getenv("QT_QPA_PLATFORM"));
    (void)measure(TELLOMAT_BARE_WINDOW, {});
    (void)measure(TELLOMAT_BARE_WINDOW, {"--text"});
    (void)measure(TELLOMAT_EXECUTABLE, program);
    std::vector<double> bare, text, tellomat, overBare, overText;
    for (int run = 0; run < runs; ++run) {
        const auto empty = measure(TELLOMAT_BARE_WINDOW, {});
        const auto captioned = measure(TELLOMAT_BARE_WINDOW, {"--text"});
        const auto started = measure(TELLOMAT_EXECUTABLE, program);
        if (!empty || !captioned || !started) {
            std::printf("  run %d: %s; left out\n", run + 1, leftOut);
            continue;
        }
        bare.push_back(*empty);
        text.push_back(*captioned);
        tellomat.push_back(*started);
        overBare.push_back(*started / *empty);
        overText.push_back(*started / *captioned);
    }
    PrintSpread("bare Qt window, empty (floor)", SpreadOf(bare), unit, 48);
    PrintSpread("bare Qt window, one line of text (floor)", SpreadOf(text), unit, 48);
    PrintSpread("Tellomat, first start", SpreadOf(tellomat), unit, 48);
    PrintSpread("Tellomat over the empty window, run by run", SpreadOf(overBare), "times", 48);
    PrintSpread("Tellomat over the window with text, run by run", SpreadOf(overText), "times", 48);
}

void MeasureStartUp() {
    MeasureAgainstBareWindows("Start-up to the first window painted", "ms",
                              "a child reported no paint", StartToFirstPaint, StartRuns);
}

// The peak resident memory of a child a second after it started, in megabytes; nothing when
// it reported no first paint by then or was gone.
std::optional<double> PeakOneSecondAfterStart(const std::string& program,
                                              const std::vector<std::string>& arguments) {
    ChildProcess child(program, arguments, {ProbeVariable, "TELLOMAT_PROBE_KEEP_RUNNING=1"});
    if (!child.Started() || !child.ReadLine(seconds(1)))
        return std::nullopt;
    const long long oneSecondOn = child.StartedAt() + 1'000'000'000LL;
    if (const long long left = oneSecondOn - MonotonicNanoseconds(); left > 0)
        std::this_thread::sleep_for(nanoseconds(left));
    return PeakResidentMegabytes(child.Pid());
}

void MeasureMemoryAtStart() {
    MeasureAgainstBareWindows("Peak resident memory a second after start", "MB",
                              "a child was not painted within the second", PeakOneSecondAfterStart,
                              MemoryRuns);
}

// A resting child's use over the span, and how long it took to come to rest after it said it
// had done its work (for the program: its sound had left the output, which then plays a
// second of silence before it rests).
struct RestingChild {
    ProcessUse use;
    double secondsToRest = 0;
};

// Waits until the process has not woken for QuietFor, and says how long that took (QuietFor
// included); nothing when it never does within RestLimit.
constexpr auto QuietFor = milliseconds(200);
constexpr auto RestLimit = seconds(10);
std::optional<double> SecondsUntilQuiet(int pid) {
    const auto start = steady_clock::now();
    auto last = ProcessUseOf(pid);
    auto quietSince = start;
    while (last && steady_clock::now() - start < RestLimit) {
        std::this_thread::sleep_for(milliseconds(20));
        const auto now = ProcessUseOf(pid);
        if (!now)
            return std::nullopt;
        if (now->SwitchesOut != last->SwitchesOut)
            quietSince = steady_clock::now();
        else if (steady_clock::now() - quietSince >= QuietFor)
            return duration<double>(steady_clock::now() - start).count();
        last = now;
    }
    return std::nullopt;
}

std::optional<RestingChild> RestingUse(ChildProcess& child, duration<double> span) {
    if (!child.Started() || !child.ReadLine(seconds(30)))
        return std::nullopt;
    const auto toRest = SecondsUntilQuiet(child.Pid());
    if (!toRest)
        return std::nullopt;
    const auto before = ProcessUseOf(child.Pid());
    std::this_thread::sleep_for(span);
    const auto after = ProcessUseOf(child.Pid());
    if (!before || !after)
        return std::nullopt;
    ProcessUse use{after->SwitchesOut - before->SwitchesOut,
                   after->ProcessorMilliseconds - before->ProcessorMilliseconds,
                   {}};
    for (const auto& [thread, switches] : after->SwitchesOfThread) {
        const auto earlier = before->SwitchesOfThread.find(thread);
        use.SwitchesOfThread[thread] =
            switches - (earlier == before->SwitchesOfThread.end() ? 0 : earlier->second);
    }
    return RestingChild{use, *toRest};
}

// The threads that woke during the span, with their wake-ups: "4321 tellomat_app_s 1, ...".
std::string WakingThreads(const ProcessUse& use) {
    std::string threads;
    for (const auto& [thread, switches] : use.SwitchesOfThread)
        if (switches > 0)
            threads += (threads.empty() ? "" : ", ") + thread + " " + std::to_string(switches);
    return threads.empty() ? "none" : threads;
}

void MeasureIdle(const char* self, double spanSeconds) {
    const duration<double> span(spanSeconds);
    std::printf("At rest for %.1f s, as child processes: the program after the virtual chip was "
                "used once (its sound played out at the output) and the monitor closed, beside a "
                "bare Qt window; each span begins once the child has not woken for %lld ms:\n",
                spanSeconds, static_cast<long long>(QuietFor.count()));
    std::vector<double> bareWakeUps, bareProcessor, wakeUps, processor, bareToRest, toRest;
    for (int run = 0; run < IdleRuns; ++run) {
        ChildProcess bare(TELLOMAT_BARE_WINDOW, {},
                          {ProbeVariable, "TELLOMAT_PROBE_KEEP_RUNNING=1"});
        const auto floor = RestingUse(bare, span);
        bare.Kill();
        ChildProcess program(self, {"--resting-program"}, {});
        const auto resting = RestingUse(program, span);
        program.Kill();
        if (!floor || !resting) {
            std::printf("  run %d: a child did not come to rest; left out\n", run + 1);
            continue;
        }
        std::printf("  run %d, threads that woke: bare window: %s; Tellomat: %s\n", run + 1,
                    WakingThreads(floor->use).c_str(), WakingThreads(resting->use).c_str());
        bareWakeUps.push_back(static_cast<double>(floor->use.SwitchesOut));
        bareProcessor.push_back(floor->use.ProcessorMilliseconds);
        wakeUps.push_back(static_cast<double>(resting->use.SwitchesOut));
        processor.push_back(resting->use.ProcessorMilliseconds);
        bareToRest.push_back(floor->secondsToRest);
        toRest.push_back(resting->secondsToRest);
    }
    PrintSpread("bare Qt window: came to rest after", SpreadOf(bareToRest), "s", 40, 2);
    PrintSpread("Tellomat: came to rest after", SpreadOf(toRest), "s", 40, 2);
    PrintSpread("bare Qt window: wake-ups", SpreadOf(bareWakeUps), "", 40, 0);
    PrintSpread("bare Qt window: processor time", SpreadOf(bareProcessor), "ms", 40, 3);
    PrintSpread("Tellomat: wake-ups", SpreadOf(wakeUps), "", 40, 0);
    PrintSpread("Tellomat: processor time", SpreadOf(processor), "ms", 40, 3);
}

// The child of the idle figure: the windows of a run on the virtual chip, used once, then left
// to rest in the event loop until killed. Reports "resting" once its sound has played out.
int RestingProgram(QApplication& app) {
    QTemporaryDir folder;
    AnsweringDialogs dialogs(DialogAnswer::Yes);
    ProgramWindows windows(ProgramFilesIn(folder.path().toStdString()), dialogs,
                           RunOptions{.VirtualChip = true});
    frmUtility& window = windows.Main();
    const EndOnSignal ending(window, [&window] { window.Link().StopSending(); });
    windows.Show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.Link().SendToChip("\x80\x83\x80", true);
    const auto until = [](const std::function<bool()>& condition) {
        QTimer tick;
        tick.start(1);
        const auto deadline = steady_clock::now() + seconds(20);
        while (!condition() && steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return condition();
    };
    if (!until([&] { return windows.MonitorBuilt() && windows.Monitor().isVisible(); }))
        return 1;
    VirtualChip& chip = *windows.Port().Chip();
    if (!until([&] { return chip.Look().CodesPlayed >= 3 && !chip.Look().Sounding; }))
        return 1;
    windows.Monitor().close();
    // The port closes by itself a second after the line went quiet.
    if (!until([&] { return !windows.Port().IsOpen(); }))
        return 1;
    // Done once the sound has left the output (played at the sink, as far as it can tell).
    ChipSoundOutput* sound = windows.Monitor().Sound();
    if (!until([&] { return !sound || sound->Drained(); }))
        return 1;
    ReportToParent("resting");
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    // Without it every child warns on standard error as it starts.
    QTemporaryDir runtime;
    if (!std::getenv("XDG_RUNTIME_DIR") && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    }
    if (argc > 1 && std::strcmp(argv[1], "--resting-program") == 0) {
        QApplication app(argc, argv);
        UseProgramFont();
        return RestingProgram(app);
    }
    double span = 5;
    std::vector<char*> parts{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--span") == 0 && i + 1 < argc)
            span = std::atof(argv[++i]);
        else
            parts.push_back(argv[i]);
    }
    const auto wanted = [&](const char* part) {
        return PartWanted(static_cast<int>(parts.size()), parts.data(), part);
    };
    if (wanted("startup"))
        MeasureStartUp();
    if (wanted("memory"))
        MeasureMemoryAtStart();
    if (wanted("idle"))
        MeasureIdle(std::filesystem::read_symlink("/proc/self/exe").c_str(), span);
    return 0;
}
