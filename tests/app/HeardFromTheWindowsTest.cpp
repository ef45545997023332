// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows play on the virtual chip, heard at a private sound server's null sink.
#include "app/ProgramWindows.h"
#include "monitor/MonitorText.h"
#include "phrase/frmPhrase.h"
#include "tests/app/TellomatProcess.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SoundMatch.h"
#include "tests/support/SoundServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavRead.h"
#include "virtualchip/ChipPort.h"
#include "virtualchip/ChipSoundOutput.h"
#include "virtualchip/VirtualChip.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono;
using Clock = SinkRecording::Clock;

const QString Phrase = QStringLiteral("\\IY \\EH \\AY \\OW \\UW \\LE \\MM \\AX \\NO \\B2 \\D4");

class HeardFromTheWindows : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running()) << server.Failure();
        // Before the program first looks for a sound output, which is at its first sound.
        server.UseInThisProcess();
        windows = std::make_unique<ProgramWindows>(ProgramFilesIn(folder.Path()), dialogs,
                                                   RunOptions{.VirtualChip = true});
        windows->Show();
        FindControl<QCheckBox>(&windows->Main(), "chkFlow")->setChecked(true);
    }
    void TearDown() override {
        windows.reset();
        EXPECT_TRUE(dialogs.AllAnswersUsed());
    }

    // The WAV the program makes of the Say Data (with the phrase editor's voice prefix).
    std::vector<std::int16_t> Made(const QString& sayData) {
        const std::string file = (folder / "made.wav").string();
        const Finished made =
            Tellomat(folder, {"wav", sayData, "-o", QString::fromStdString(file)});
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        return ReadMonoWav(bytes, SinkRecording::SampleRate).value_or(std::vector<std::int16_t>{});
    }

    // The program's own streams at the sound server (the recorder's are not among them).
    int ProgramStreams() {
        std::istringstream lines(server.Pactl({"list", "short", "sink-inputs"}));
        int streams = 0;
        for (std::string line; std::getline(lines, line);)
            ++streams;
        return streams - 1; // the recording's silent stream
    }

    bool Played() {
        VirtualChip* chip = windows->Port().Chip();
        ChipSoundOutput* sound = windows->Monitor().Sound();
        return chip && sound && !windows->Main().Link().Sending() &&
               PlayStateInWords(chip->Look().Playing) == "silent" && chip->UnreadAtMaster() == 0 &&
               sound->Drained();
    }

    SoundServer& server = SoundServer::Shared();
    TempFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramWindows> windows;
};

template <typename Control> Control* In(QWidget& window, const char* name) {
    return FindControl<Control>(&window, name);
}

// Say It is heard whole at the sink, the monitor names the output it plays on, and once the
// sound has ended the program stops feeding the server.
TEST_F(HeardFromTheWindows, SayItIsHeardWholeAndThenTheOutputRests) {
    const std::vector<std::int16_t> made = Made(Phrase);
    ASSERT_FALSE(made.empty());
    // Said twice when the first is not heard as made: on a loaded machine (two cores, the
    // monitor opening by itself at the first byte, the sound module loaded at the first sound)
    // the recorder or the program may be held up for longer than the server's buffer. A fault
    // of the output shows in both.
    SoundMatch match;
    WithModalWindow<frmPhrase>(
        In<QPushButton>(windows->Main(), "EditPhrases"), &windows->Main(), [&](frmPhrase& window) {
            In<QPlainTextEdit>(window, "txtSayData")->setPlainText(Phrase);
            for (int attempt = 0; attempt < 2; ++attempt) {
                SinkRecording recording(server);
                ASSERT_TRUE(recording.Recording());
                QTest::mouseClick(In<QPushButton>(window, "bntSayIt"), Qt::LeftButton);
                EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return Played(); }));
                PseudoTerminal::RunEventsFor(milliseconds(300));
                match = MatchSound(recording.Stop(), made, SinkRecording::SampleRate);
#ifdef TELLOMAT_UNDER_SANITIZERS
                // How faithfully it is heard is judged in the ordinary build only.
                if (match.heard > 0)
                    break;
#else
                if (match.heard > 0 && std::abs(match.heard - match.made) <= 0.020 &&
                    match.correlation >= 0.95 && match.gaps == 0)
                    break;
#endif
            }
            window.close();
        });
    ASSERT_GT(match.heard, 0) << "nothing reached the sink";
#ifndef TELLOMAT_UNDER_SANITIZERS
    EXPECT_NEAR(match.heard, match.made, 0.020);
    EXPECT_GE(match.correlation, 0.95);
    EXPECT_EQ(match.gaps, 0);
#endif

    frmChipMonitor& monitor = windows->Monitor();
    EXPECT_TRUE(PseudoTerminal::WaitUntil([&] {
        return In<QPlainTextEdit>(monitor, "txtState")
            ->toPlainText()
            .contains(QStringLiteral("sound: Null Output"));
    })) << In<QPlainTextEdit>(monitor, "txtState")->toPlainText().toStdString();
    // After a second of silence the output is no longer fed.
    SinkRecording idle(server);
    EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return ProgramStreams() == 0; }, seconds(5)));
}

// Shut Up during a long Say It: the sink is silent at once, what the server held included.
TEST_F(HeardFromTheWindows, ShutUpIsHeardAtOnce) {
    QString sayData;
    for (int i = 0; i < 40; ++i)
        sayData += QStringLiteral("\\AY \\OW ");
    SinkRecording recording(server);
    ASSERT_TRUE(recording.Recording());
    Clock::time_point clicked{};
    WithModalWindow<frmPhrase>(
        In<QPushButton>(windows->Main(), "EditPhrases"), &windows->Main(), [&](frmPhrase& window) {
            In<QPlainTextEdit>(window, "txtSayData")->setPlainText(sayData);
            QTest::mouseClick(In<QPushButton>(window, "bntSayIt"), Qt::LeftButton);
            PseudoTerminal::RunEventsFor(milliseconds(1200));
            clicked = Clock::now();
            QTest::mouseClick(In<QPushButton>(window, "btnShutUp"), Qt::LeftButton);
            PseudoTerminal::RunEventsFor(milliseconds(500));
            window.close();
        });
    const std::vector<std::int16_t> heard = recording.Stop();
    const SoundMatch match = MatchSound(heard, heard, SinkRecording::SampleRate);
    ASSERT_GT(match.heard, 0.5) << "the phrase was not heard before Shut Up";
    EXPECT_LE(recording.At(match.lastHeard), clicked + milliseconds(60))
        << "the sink still sounded after Shut Up";
}

} // namespace
