// SPDX-License-Identifier: GPL-3.0-or-later
// The windows while the sound server goes away and comes back, in an executable of its own:
// Qt Multimedia keeps one connection a run, and this run's is to a server the test stops.
#include "app/ProgramWindows.h"
#include "chip/ChipPort.h"
#include "chip/ChipSoundOutput.h"
#include "chip/MonitorText.h"
#include "chip/VirtualChip.h"
#include "phrase/frmPhrase.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SoundMatch.h"
#include "tests/support/SoundServer.h"
#include "tests/support/TempFolder.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

const QString GoneLine = QStringLiteral("no sound output: the sound server went away");
const QString OutputLine = QStringLiteral("sound: Null Output");

template <typename Control> Control* In(QWidget& window, const char* name) {
    return FindControl<Control>(&window, name);
}

// The monitor's state pane says the server went away while a Say It plays on after it, and
// names the output again once the server that came back plays the next Say It, which is heard
// there, without a restart.
TEST(SoundServerWindows, TheMonitorSaysTheServerWentAwayAndNamesTheOutputWhenItIsBack) {
    const std::unique_ptr<SoundServer> server = SoundServer::StartPrivate();
    ASSERT_TRUE(server->Running()) << server->Failure();
    // Before the program first looks for a sound output, which is at its first sound.
    server->UseInThisProcess();
    TempFolder folder;
    ScriptedDialogs dialogs;
    ProgramWindows windows(ProgramFilesIn(folder.Path()), dialogs, RunOptions{.VirtualChip = true});
    windows.Show();
    FindControl<QCheckBox>(&windows.Main(), "chkFlow")->setChecked(true);
    // The monitor's state pane, once the monitor has made it (when it first opens).
    const auto statePane = [&] {
        const auto* state = windows.Monitor().findChild<QPlainTextEdit*>("txtState");
        return state ? state->toPlainText() : QString();
    };
    const auto stateText = [&] { return statePane().toStdString(); };
    const auto played = [&] {
        VirtualChip* chip = windows.Port().Chip();
        return chip && !windows.Main().Link().Sending() &&
               PlayStateInWords(chip->Look().Playing) == "silent" && chip->UnreadAtMaster() == 0;
    };

    QString longPhrase;
    for (int i = 0; i < 12; ++i)
        longPhrase += QStringLiteral("\\AY \\OW ");
    std::vector<std::int16_t> heard;
    WithModalWindow<frmPhrase>(
        In<QPushButton>(windows.Main(), "EditPhrases"), &windows.Main(), [&](frmPhrase& window) {
            QPlainTextEdit* sayData = In<QPlainTextEdit>(window, "txtSayData");
            QPushButton* sayIt = In<QPushButton>(window, "bntSayIt");
            sayData->setPlainText(longPhrase);
            QTest::mouseClick(sayIt, Qt::LeftButton);
            EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return statePane().contains(OutputLine); }))
                << stateText();
            server->Stop();
            EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return statePane().contains(GoneLine); },
                                                  seconds(10)))
                << stateText();
            EXPECT_FALSE(statePane().contains(OutputLine)) << stateText();
            // Back within the few seconds after which Qt Multimedia connects again, once.
            server->StartAgain();
            ASSERT_TRUE(server->Running()) << server->Failure();
            // The send goes on to its end.
            EXPECT_TRUE(PseudoTerminal::WaitUntil(played, seconds(30)));
            SinkRecording recording(*server);
            ASSERT_TRUE(recording.Recording());
            // Qt Multimedia connects to a server again a few seconds after it lost one, and the
            // output looks for one at the next sound: Say It until it is found.
            sayData->setPlainText(QStringLiteral("\\AY \\OW \\AY \\OW"));
            const auto named = [&] {
                return statePane().contains(OutputLine) && !statePane().contains(GoneLine);
            };
            for (int attempt = 0; attempt < 10 && !named(); ++attempt) {
                QTest::mouseClick(sayIt, Qt::LeftButton);
                (void)PseudoTerminal::WaitUntil([&] { return played() && named(); }, seconds(3));
            }
            EXPECT_TRUE(named()) << stateText();
            // One more, heard whole there.
            QTest::mouseClick(sayIt, Qt::LeftButton);
            EXPECT_TRUE(PseudoTerminal::WaitUntil([&] {
                ChipSoundOutput* sound = windows.Monitor().Sound();
                return played() && sound && sound->Drained();
            }));
            PseudoTerminal::RunEventsFor(milliseconds(300));
            heard = recording.Stop();
            window.close();
        });
    EXPECT_GT(MatchSound(heard, heard, SinkRecording::SampleRate).heard, 0.3)
        << "the server that came back heard nothing";
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

} // namespace
