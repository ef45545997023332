// How responsive the phrase editor stays while "Say It" sends a long phrase to a chip on a
// pseudo-terminal at 9600 baud: the longest wait of a 1 ms timer during the send (what a
// click on "Shut Up" would wait at worst), and how long the translation and encoding of the
// Say Data take before the first code leaves.
#include "bench/support/BenchSupport.h"
#include "codes/CodeTable.h"
#include "dictionary/DictionaryFile.h"
#include "phrase/frmPhrase.h"
#include "platform/ProgramFont.h"
#include "platform/RunState.h"
#include "tests/link/LinkOnPty.h"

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

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();
    LoadCodeTable();

    AnsweringDialogs dialogs(DialogAnswer::Yes);
    LinkOnPty chip(dialogs);
    RunState state;
    DictionaryFile dictionary(std::filesystem::temp_directory_path() / "Tellomat.Dic");
    frmPhrase window(chip.link, dialogs, state, dictionary);
    window.show();
    QCoreApplication::processEvents();

    constexpr int Codes = 400;
    QString sayData;
    for (int i = 0; i < Codes / 2; ++i)
        sayData += QStringLiteral("\\IY \\EH ");
    window.findChild<QPlainTextEdit*>(QStringLiteral("txtSayData"))->setPlainText(sayData);

    Clock::time_point lastTick = Clock::now();
    Clock::time_point firstByte{};
    Clock::duration longestWait{};
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longestWait = std::max(longestWait, now - lastTick);
        lastTick = now;
        if (firstByte == Clock::time_point{} && chip.pty.Count() > 0)
            firstByte = now;
    });

    const Clock::time_point start = Clock::now();
    lastTick = start;
    ticker.start(1);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("bntSayIt")), Qt::LeftButton);
    const Clock::time_point sent = Clock::now();
    ticker.stop();
    chip.pty.WaitForBytes(Codes + 8);

    std::printf("Say It of %d codes and the prefix at 9600 baud on a pseudo-terminal:\n", Codes);
    std::printf("  send %.0f ms, first code after %.1f ms, longest wait of a window event "
                "%.1f ms, %zu bytes arrived\n",
                Milliseconds(sent - start), Milliseconds(firstByte - start),
                Milliseconds(longestWait), chip.pty.Count());
    return 0;
}
