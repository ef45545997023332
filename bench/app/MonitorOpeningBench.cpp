// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of a run on the virtual chip, as the program starts them: how long window
// events wait while a long phrase streams at 19200 baud and the chip monitor opens by itself
// at the first byte the chip hears, beside the same send with the monitor closed (opened once
// and closed, as the user leaves it); and the rate at which the chip took the bytes, against
// the line's. Each run starts the windows afresh and lets the main window be painted and the
// event loop come to rest first, as a user's first send would find it.
//
// The runs after the first in one process find the monitor's code, fonts and glyphs warm, as
// no user's first opening does: the first opening is measured again on its own, each in a
// child process of this benchmark that starts the windows once (`--first-opening`).
#include "app/ProgramWindows.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/EventProbe.h"
#include "bench/support/Figures.h"
#include "bench/support/VirtualChipSend.h"
#include "bench/support/WholeSend.h"
#include "virtualchip/ChipPort.h"
#include "windowkit/ProgramFont.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

constexpr int Runs = 7;
constexpr int FirstOpenings = 9;
constexpr int Rate = 19200;
constexpr std::size_t Codes = 4000;

struct SendFigures {
    double LongestWait = 0;
    double Percentile99 = 0;
    double TakenOfLine = 0;
};

// One run: a fresh run's windows, a first send that opens the port and makes the chip, and
// then the long phrase.
std::optional<SendFigures> MeasureOnce(bool monitorClosed) {
    QTemporaryDir folder;
    const std::string settings =
        "[Serial]\nPort=virtual\nFlowControl=0\nBaudRate=" + std::to_string(Rate) + "\n";
    QFile file(folder.filePath(QStringLiteral("Tellomat.ini")));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(settings.data(), static_cast<qint64>(settings.size())) < 0)
        return std::nullopt;
    file.close();
    AnsweringDialogs dialogs(DialogAnswer::Yes);
    ProgramWindows windows(ProgramFilesIn(folder.path().toStdString()), dialogs, RunOptions{});
    windows.Show();
    if (!QTest::qWaitForWindowExposed(&windows.Main()))
        return std::nullopt;
    RunEventsUntil([&] { return windows.MonitorBuilt(); }, seconds(5));
    RunEventsUntil([] { return false; }, milliseconds(300));
    if (!windows.MonitorBuilt() || windows.Monitor().isVisible())
        return std::nullopt;
    // The port opens and the chip is made; the chip has heard nothing yet.
    windows.Main().Link().SendToChip("", true);
    VirtualChip* chip = windows.Port().Chip();
    if (!chip)
        return std::nullopt;
    if (monitorClosed) {
        windows.Monitor().ShowMonitor();
        RunEventsUntil([] { return false; }, milliseconds(100));
        windows.Monitor().close();
    }
    RunEventsUntil([] { return false; }, milliseconds(300));
    chip->NoteTakeTimes(true);
    SendFigures figures;
    QObject receiver;
    {
        EventProbe probe(&receiver);
        (void)SendWhole(windows.Main().Link(), std::string(Codes, '\0'), true);
        figures.LongestWait = probe.LongestMilliseconds();
        figures.Percentile99 = probe.Percentile99Milliseconds();
    }
    RunEventsUntil([&] { return chip->TakeTimes().size() >= Codes; }, seconds(10));
    const auto taken = chip->TakeTimes();
    if (taken.size() < Codes || windows.Monitor().isVisible() == monitorClosed)
        return std::nullopt;
    figures.TakenOfLine = (static_cast<double>(Codes) - 1) * 10.0 / Rate /
                          duration<double>(taken.back() - taken.front()).count();
    windows.Main().close();
    return figures;
}

void Measure(bool monitorClosed) {
    std::printf("A %zu-code phrase at %d baud to the virtual chip, the monitor %s:\n", Codes, Rate,
                monitorClosed ? "closed (opened once and closed)"
                              : "opening by itself at the first byte (built hidden at start)");
    std::vector<double> longest, percentile99, taken;
    for (int run = 0; run < Runs; ++run) {
        const auto figures = MeasureOnce(monitorClosed);
        if (!figures) {
            std::printf("  run %d: the send did not go as expected; left out\n", run + 1);
            continue;
        }
        longest.push_back(figures->LongestWait);
        percentile99.push_back(figures->Percentile99);
        taken.push_back(figures->TakenOfLine);
    }
    PrintSpread("longest window-event wait", SpreadOf(longest), "ms", 40, 3);
    PrintSpread("99 in 100 within", SpreadOf(percentile99), "ms", 40, 3);
    PrintSpread("rate the chip took the bytes at", SpreadOf(taken), "of the line", 40, 4);
    if (!taken.empty())
        std::printf("  %-40s %.4f of the line\n", "lowest run's take rate",
                    *std::min_element(taken.begin(), taken.end()));
}

// The child of the first-opening figure: one run, its figures reported as "LONGEST P99".
int ReportFirstOpening() {
    const auto figures = MeasureOnce(false);
    if (!figures)
        return 1;
    ReportToParent(std::to_string(figures->LongestWait) + " " +
                   std::to_string(figures->Percentile99));
    return 0;
}

void MeasureFirstOpenings(const char* self) {
    std::printf("The same phrase, the monitor opening by itself for the first time in the "
                "process, each in a process of its own:\n");
    std::vector<double> longest, percentile99;
    for (int run = 0; run < FirstOpenings; ++run) {
        ChildProcess child(self, {"--first-opening"}, {});
        const auto line = child.Started() ? child.ReadLine(seconds(60)) : std::nullopt;
        double wait = 0;
        double within = 0;
        if (!line || std::sscanf(line->c_str(), "%lf %lf", &wait, &within) != 2) {
            std::printf("  run %d: the send did not go as expected; left out\n", run + 1);
            continue;
        }
        longest.push_back(wait);
        percentile99.push_back(within);
    }
    PrintSpread("longest window-event wait", SpreadOf(longest), "ms", 40, 3);
    PrintSpread("99 in 100 within", SpreadOf(percentile99), "ms", 40, 3);
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();
    if (argc > 1 && std::strcmp(argv[1], "--first-opening") == 0)
        return ReportFirstOpening();
    Measure(false);
    Measure(true);
    MeasureFirstOpenings(std::filesystem::read_symlink("/proc/self/exe").c_str());
    return 0;
}
