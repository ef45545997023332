// SPDX-License-Identifier: GPL-3.0-or-later
// "Say It" in the phrase editor with a Say Data of 100 words, looked up in a dictionary of
// 20,000 word entries, sent to a chip on a pseudo-terminal at 9600 baud. Prints, as median and
// spread over several clicks:
// - observed: the time from the click to the first code at the far end (translation with its
//   look-ups and the encoding come before it), until the click has handed the last code to
//   the port, until the last code arrived at the far end, and the longest wait of a 1 ms timer
//   during the send (what a click on "Shut Up" would wait at worst);
// - estimate: when the last code has left a real line at 9600 baud, by the line model, which
//   the pseudo-terminal (it has no line speed) cannot show.
// The first click also parses the dictionary; it is printed on its own.
#include "bench/support/BenchDictionary.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/Figures.h"
#include "dictionary/DictionaryFile.h"
#include "files/AtomicFile.h"
#include "files/SettingsFile.h"
#include "phrase/frmPhrase.h"
#include "program/RunState.h"
#include "tests/link/LinkOnPty.h"
#include "windowkit/ProgramFont.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Entries = 20000;
constexpr std::size_t Words = 100;
constexpr int Rate = 9600;
constexpr int Runs = 6; // the first one parses the dictionary

struct Click {
    double firstCode = 0;   // observed, ms after the click
    double handedOver = 0;  // observed
    double lastArrival = 0; // observed
    double longestWait = 0; // observed
    double offTheLine = 0;  // estimate
    std::size_t bytes = 0;
};

Click SayIt(LinkOnPty& chip, QPushButton* sayIt) {
    chip.pty.Clear();
    chip.port->writes.clear();

    Clock::time_point lastTick{};
    Clock::duration longestWait{};
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longestWait = std::max(longestWait, now - lastTick);
        lastTick = now;
    });

    const Clock::time_point start = Clock::now();
    lastTick = start;
    ticker.start(1);
    QTest::mouseClick(sayIt, Qt::LeftButton);
    // The send goes on from the event loop after the click: the last code is handed over when
    // the link has nothing left.
    (void)PseudoTerminal::WaitUntil([&] { return !chip.link.Sending(); }, std::chrono::seconds(10));
    const Clock::time_point handed = Clock::now();
    ticker.stop();

    // Outside the figures: the rest arrives, then the line drains.
    const std::size_t written = chip.port->writes.size();
    chip.pty.WaitForBytes(written, std::chrono::seconds(10));
    const int queued = chip.QueuedOnLineAt(handed, Rate);
    const auto arrivals = chip.pty.Arrivals();
    PseudoTerminal::RunEventsFor(std::chrono::milliseconds(50));

    Click click;
    click.bytes = arrivals.size();
    if (!arrivals.empty()) {
        click.firstCode = MillisecondsOf(arrivals.front().At - start);
        click.lastArrival = MillisecondsOf(arrivals.back().At - start);
    }
    click.handedOver = MillisecondsOf(handed - start);
    click.longestWait = MillisecondsOf(longestWait);
    click.offTheLine = click.handedOver + queued * 10000.0 / Rate;
    return click;
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();

    const std::optional<std::filesystem::path> made = MakeBenchFolder();
    if (!made)
        return 1;
    const std::filesystem::path& folder = *made;
    std::mt19937 random(1);
    const BenchDictionary words = MakeBenchDictionary(Entries, random);
    if (!WriteFileAtomically(folder / "Tellomat.Dic", words.content))
        return 1;
    const std::string sayData = BenchSayData(words, Words, false, random);

    AnsweringDialogs dialogs(DialogAnswer::Yes);
    LinkOnPty chip(dialogs);
    chip.baudRate = std::to_string(Rate);
    RunState state;
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    SettingsFile settings(folder / "Tellomat.ini");
    {
        frmPhrase window(chip.link, dialogs, state, dictionary, settings);
        window.show();
        QCoreApplication::processEvents();
        window.findChild<QPlainTextEdit*>(QStringLiteral("txtSayData"))
            ->setPlainText(QString::fromStdString(sayData));
        auto* sayIt = window.findChild<QPushButton*>(QStringLiteral("bntSayIt"));
        chip.link.SendToChip("", true); // opens the port, so that no click includes the open

        std::vector<Click> clicks;
        for (int run = 0; run < Runs; ++run)
            clicks.push_back(SayIt(chip, sayIt));

        const Click& first = clicks.front();
        std::printf("Say It of %zu words (%zu bytes with the prefix) from a dictionary of %d "
                    "entries, at %d baud on a pseudo-terminal:\n",
                    Words, first.bytes, Entries, Rate);
        std::printf("  first click, which also parses the dictionary: first code after %.2f ms, "
                    "last code handed over after %.1f ms\n",
                    first.firstCode, first.handedOver);
        std::vector<double> firstCode, handedOver, lastArrival, longestWait, offTheLine;
        for (std::size_t i = 1; i < clicks.size(); ++i) {
            firstCode.push_back(clicks[i].firstCode);
            handedOver.push_back(clicks[i].handedOver);
            lastArrival.push_back(clicks[i].lastArrival);
            longestWait.push_back(clicks[i].longestWait);
            offTheLine.push_back(clicks[i].offTheLine);
        }
        PrintSpread("observed: click to the first code at the far end", SpreadOf(firstCode), "ms",
                    62);
        PrintSpread("observed: click to the last code handed to the port", SpreadOf(handedOver),
                    "ms", 62, 1);
        PrintSpread("observed: click to the last code at the far end", SpreadOf(lastArrival), "ms",
                    62, 1);
        PrintSpread("observed: longest wait of a window event", SpreadOf(longestWait), "ms", 62);
        PrintSpread("estimate: click to the last code off a real line", SpreadOf(offTheLine), "ms",
                    62, 1);
        std::printf("  (a real line needs %.1f ms for %zu bytes)\n",
                    static_cast<double>(first.bytes) * 10000.0 / Rate, first.bytes);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
