// SPDX-License-Identifier: GPL-3.0-or-later
// The windows while the sound server comes later, or goes away and comes back: each case has
// a server of its own, which it starts and stops.
#include "app/ProgramWindows.h"
#include "monitor/MonitorText.h"
#include "phrase/frmPhrase.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/NamedCase.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SoundMatch.h"
#include "tests/support/SoundServer.h"
#include "tests/support/TempFolder.h"
#include "virtualchip/ChipPort.h"
#include "virtualchip/ChipSoundOutput.h"
#include "virtualchip/VirtualChip.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

const QString GoneLine = QStringLiteral("no sound output: the sound server went away");
const QString OutputLine = QStringLiteral("sound: Null Output");
const QString NoOutputLine = QStringLiteral("no sound output");

template <typename Control> Control* In(QWidget& window, const char* name) {
    return FindControl<Control>(&window, name);
}

// How the sound server comes and goes while the windows run: started after the program (its
// socket not there when the program first looks for it), or there from the start and stopped
// while a Say It plays, then started again, as often as the case says.
struct ComingServerCase : NamedCase {
    bool startedFirst = true;
    int goneTimes = 0;
};

class SoundServerWindows : public testing::TestWithParam<ComingServerCase> {};

// The monitor's state pane says when there is no server and when it went away while a Say It
// plays on after it, and names the output again once a server is there; the next Say It is
// heard there, without a restart.
TEST_P(SoundServerWindows, TheMonitorNamesTheOutputOnceTheServerIsThereAndTheNextSayItIsHeard) {
    const std::unique_ptr<SoundServer> server =
        GetParam().startedFirst ? SoundServer::StartPrivate() : SoundServer::PrivateNotStarted();
    ASSERT_TRUE(!GetParam().startedFirst || server->Running()) << server->Failure();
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
    const auto says = [&](const QString& line) { return statePane().contains(line); };
    const auto played = [&] {
        VirtualChip* chip = windows.Port().Chip();
        ChipSoundOutput* sound = windows.Monitor().Sound();
        return chip && sound && !windows.Main().Link().Sending() &&
               PlayStateInWords(chip->Look().Playing) == "silent" && chip->UnreadAtMaster() == 0 &&
               sound->Drained();
    };

    // The sound is played on the output's own thread: the waits look at it at every tick.
    QTimer tick;
    tick.start(5);

    QString longPhrase;
    for (int i = 0; i < 12; ++i)
        longPhrase += QStringLiteral("\\AY \\OW ");
    const QString shortPhrase = QStringLiteral("\\AY \\OW \\AY \\OW");
    WithModalWindow<frmPhrase>(
        In<QPushButton>(windows.Main(), "EditPhrases"), &windows.Main(), [&](frmPhrase& window) {
            QPlainTextEdit* sayData = In<QPlainTextEdit>(window, "txtSayData");
            QPushButton* sayIt = In<QPushButton>(window, "bntSayIt");
            // Say It, and on once the chip plays it.
            const auto sayItOf = [&](const QString& text) {
                sayData->setPlainText(text);
                QTest::mouseClick(sayIt, Qt::LeftButton);
                EXPECT_TRUE(PseudoTerminal::WaitUntil([&] {
                    VirtualChip* chip = windows.Port().Chip();
                    return chip && PlayStateInWords(chip->Look().Playing) != "silent";
                }));
            };
            // The output is named, and the next Say It is heard there.
            const auto expectHeard = [&](int round) {
                SinkRecording recording(*server);
                ASSERT_TRUE(recording.Recording()) << "round " << round;
                sayItOf(shortPhrase);
                EXPECT_TRUE(PseudoTerminal::WaitUntil(
                    [&] { return played() && says(OutputLine) && !says(GoneLine); }, seconds(10)))
                    << "round " << round << ": " << stateText();
                PseudoTerminal::RunEventsFor(milliseconds(300));
                const std::vector<std::int16_t> heard = recording.Stop();
                EXPECT_GT(MatchSound(heard, heard, SinkRecording::SampleRate).heard, 0.6)
                    << "the server heard too little of the phrase in round " << round;
            };

            if (!GetParam().startedFirst) {
                // Played in silence: there is no server yet.
                sayItOf(shortPhrase);
                EXPECT_TRUE(PseudoTerminal::WaitUntil(played, seconds(10)));
                EXPECT_TRUE(says(NoOutputLine) && !says(OutputLine)) << stateText();
                server->StartAgain();
                ASSERT_TRUE(server->Running()) << server->Failure();
            }
            expectHeard(0);
            for (int round = 1; round <= GetParam().goneTimes; ++round) {
                sayItOf(longPhrase);
                PseudoTerminal::RunEventsFor(milliseconds(800));
                server->Stop();
                EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return says(GoneLine); }, seconds(10)))
                    << stateText();
                EXPECT_FALSE(says(OutputLine)) << stateText();
                server->StartAgain();
                ASSERT_TRUE(server->Running()) << server->Failure();
                // The send goes on to its end.
                EXPECT_TRUE(PseudoTerminal::WaitUntil(played, seconds(30)));
                expectHeard(round);
            }
            window.close();
        });
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(Servers, SoundServerWindows,
                         testing::Values(ComingServerCase{{"started after the program"}, false, 0},
                                         ComingServerCase{
                                             {"gone twice while a Say It plays"}, true, 2}),
                         CaseName<ComingServerCase>);

} // namespace
