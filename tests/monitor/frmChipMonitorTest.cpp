// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/frmChipMonitor.h"
#include "codes/SpeechLengths.h"
#include "files/AtomicFile.h"
#include "files/SettingsFile.h"
#include "link/ScpStrings.h"
#include "monitor/MonitorText.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/PcmMeasure.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ShownText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavRead.h"
#include "tests/support/WindowOnPty.h"
#include "tests/virtualchip/ChipLinkFixture.h"
#include "virtualchip/ChipSoundOutput.h"
#include "windowkit/FocusLineEdit.h"
#include "windowkit/LogView.h"
#include "windowkit/ToolWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// The monitor on the main window's port, on the virtual chip or on a pseudo-terminal standing
// in for a real port. It is built hidden with the fixture, as the program builds it, and
// `monitor` names the fixture's window.
class ChipMonitorTest : public WindowOnPty<frmChipMonitor>, protected LinkOnChipPort {
  protected:
    ChipMonitorTest() : LinkOnChipPort(dialogs), monitor(Built()) {}

    template <typename T> T* Control(const char* name) { return Find<T>(name); }
    QString Traffic() { return Control<LogView>("txtTraffic")->Text(); }
    bool TrafficHas(const char* text) {
        monitor.Refresh();
        return Traffic().contains(QString::fromUtf8(text));
    }

    frmChipMonitor& monitor;

  private:
    frmChipMonitor& Built() {
        window = std::make_unique<frmChipMonitor>(*port, dialogs);
        return *window;
    }
};

TEST_F(ChipMonitorTest, OpensOnTheFirstReceiveWithoutTakingTheFocus) {
    QWidget other;
    auto* box = new FocusLineEdit(&other);
    int focusLost = 0;
    QObject::connect(box, &FocusLineEdit::focusLost, [&] { ++focusLost; });
    other.show();
    QApplication::setActiveWindow(&other);
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_TRUE(box->hasFocus());

    EXPECT_FALSE(monitor.isVisible());
    link.SendToChip(std::string("\x80\x16\x37", 3) + RegisterWrite(7, 96), false);
    ASSERT_TRUE(WaitUntil([&] { return monitor.isVisible(); }));
    EXPECT_EQ(monitor.windowTitle(), "Quelvox Chip Monitor");
    EXPECT_EQ(monitor.parentWidget(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return TrafficHas("register 7 <- 96 (Master Volume)"); }));
    const QString traffic = Traffic();
    EXPECT_TRUE(traffic.contains("128  IY (128) vowel")) << traffic.toStdString();
    EXPECT_TRUE(traffic.contains("22 55  PITCH 55")) << traffic.toStdString();
    EXPECT_TRUE(traffic.contains("\\07J 96NX  register 7 <- 96 (Master Volume)"))
        << traffic.toStdString();
    EXPECT_TRUE(monitor.testAttribute(Qt::WA_ShowWithoutActivating));
    // The offscreen platform activates every window it shows, whatever the window asks; a
    // desktop's window manager keeps the activation where it was.
    if (QGuiApplication::platformName() == "offscreen")
        return;
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(focusLost, 0);
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

// The window is laid out by Qt layouts that follow its size, so the check is for every
// control with its caption and tooltip, and for captions that fit.
TEST_F(ChipMonitorTest, EveryControlIsThereWithItsCaptionUnclipped) {
    monitor.ShowMonitor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    struct Button {
        const char* name;
        const char* caption;
        const char* tooltip;
    };
    for (const Button& button : {
             Button{"btnPause", "Pause",
                    "Hold the traffic view still; what comes meanwhile is shown when it goes "
                    "on."},
             Button{"btnClear", "Clear", "Empty the traffic view."},
             Button{"btnSaveLog", "Save Log", "Save the traffic view as a plain text file."},
             Button{"btnSaveWav", "Save WAV",
                    "Save what the virtual chip played since the last stop or Clear (the last "
                    "ten minutes at most) as a WAV sound file."},
         }) {
        auto* control = Control<QPushButton>(button.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ShownText(control), button.caption) << button.name;
        EXPECT_EQ(control->toolTip(), button.tooltip) << button.name;
        EXPECT_TRUE(control->isVisible()) << button.name;
    }
    auto* sound = Control<QCheckBox>("chkSound");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(ShownText(sound), "Sound");
    EXPECT_EQ(sound->toolTip(),
              "Hear the virtual chip on the PC's sound output; untick to mute it.");
    EXPECT_TRUE(sound->isVisible());
    EXPECT_TRUE(sound->isChecked());
    EXPECT_EQ(Control<QLabel>("lblSource")->text(), "What the virtual chip receives:");
    EXPECT_TRUE(Control<LogView>("txtTraffic")->isVisible());
    for (const char* view : {"txtDecoded", "txtState"})
        EXPECT_TRUE(Control<QPlainTextEdit>(view)->isVisible()) << view;
    EXPECT_TRUE(Control<QTableWidget>("grdMemory")->isVisible());
    EXPECT_EQ(ClippedCaptions(&monitor), std::vector<std::string>{});
}

TEST_F(ChipMonitorTest, PauseHoldsTheViewClearEmptiesItSaveLogWritesIt) {
    monitor.ShowMonitor();
    link.SendToChip("\x80", false);
    ASSERT_TRUE(WaitUntil([&] { return TrafficHas("IY (128) vowel"); }));

    QTest::mouseClick(Control<QPushButton>("btnPause"), Qt::LeftButton);
    EXPECT_EQ(ShownText(Control<QPushButton>("btnPause")), "Go On");
    link.SendToChip("\x83", false);
    ASSERT_TRUE(WaitUntil([&] { return port->Chip()->Look().BytesReceived >= 2; }));
    EXPECT_FALSE(TrafficHas("EH (131) vowel"));
    QTest::mouseClick(Control<QPushButton>("btnPause"), Qt::LeftButton);
    EXPECT_EQ(ShownText(Control<QPushButton>("btnPause")), "Pause");
    EXPECT_TRUE(Traffic().contains("EH (131) vowel"));

    TempFolder folder;
    const auto file = folder / "chip.log";
    dialogs.AnswerSaveFile(file.string());
    QTest::mouseClick(Control<QPushButton>("btnSaveLog"), Qt::LeftButton);
    EXPECT_EQ(dialogs.saveFilesAsked,
              (std::vector<ScriptedDialogs::SaveFileQuestion>{
                  {"Save Log", "QuelvoxChip.log", "Text files (*.log *.txt);;All files (*)"}}));
    const auto saved = ReadWholeFile(file);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, monitor.TrafficText());
    EXPECT_NE(saved->find("IY (128) vowel\n"), std::string::npos);
    EXPECT_NE(saved->find("EH (131) vowel\n"), std::string::npos);

    QTest::mouseClick(Control<QPushButton>("btnClear"), Qt::LeftButton);
    EXPECT_TRUE(Traffic().isEmpty());
    // A cancelled choice saves nothing.
    const auto before = ReadWholeFile(file);
    dialogs.AnswerSaveFile("");
    QTest::mouseClick(Control<QPushButton>("btnSaveLog"), Qt::LeftButton);
    EXPECT_EQ(dialogs.saveFilesAsked.size(), 2u);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(ReadWholeFile(file), before);
}

// The Sound box is kept in the settings file, section "Monitor", key "Sound": "1" or "0",
// ticked when the file has none.
TEST_F(ChipMonitorTest, TheSoundBoxIsKeptInTheSettingsFile) {
    TempFolder folder;
    const auto settings = folder / "Tellomat.ini";
    const auto ticked = [&] {
        frmChipMonitor shown(*port, dialogs, MonitorSound{.Settings = settings, .SoundOn = true});
        shown.ShowMonitor();
        return shown.findChild<QCheckBox*>("chkSound")->isChecked();
    };
    EXPECT_TRUE(ticked());
    ASSERT_TRUE(
        WriteFileAtomically(settings, "[Serial]\r\nPort=virtual\r\n[Monitor]\r\nSound=0\r\n"));
    EXPECT_FALSE(ticked());
    {
        frmChipMonitor shown(*port, dialogs, MonitorSound{.Settings = settings, .SoundOn = true});
        shown.ShowMonitor();
        auto* sound = shown.findChild<QCheckBox*>("chkSound");
        QTest::mouseClick(sound, Qt::LeftButton);
        EXPECT_TRUE(sound->isChecked());
        EXPECT_EQ(ReadWholeFile(settings), "[Serial]\r\nPort=virtual\r\n[Monitor]\r\nSound=1\r\n");
        QTest::mouseClick(sound, Qt::LeftButton);
        EXPECT_FALSE(sound->isChecked());
    }
    EXPECT_EQ(ReadWholeFile(settings), "[Serial]\r\nPort=virtual\r\n[Monitor]\r\nSound=0\r\n");
    EXPECT_FALSE(ticked());
    EXPECT_TRUE(dialogs.asked.empty());
}

// Where nothing plays the chip's sound the state pane says so: without a device (as under
// the offscreen platform of the tests) or with sound off for the run.
TEST_F(ChipMonitorTest, TheStatePaneSaysWhenThereIsNoSoundOutput) {
    const auto says = [](frmChipMonitor& shown) {
        shown.Refresh();
        return shown.findChild<QPlainTextEdit*>("txtState")
            ->toPlainText()
            .contains("no sound output");
    };
    {
        frmChipMonitor silent(*port, dialogs, MonitorSound{.Settings = {}, .SoundOn = false});
        link.SendToChip("\x80", false);
        ASSERT_TRUE(
            WaitUntil([&] { return port->Chip() && port->Chip()->Look().BytesReceived >= 1; }));
        ASSERT_NE(silent.Sound(), nullptr);
        EXPECT_FALSE(silent.Sound()->SoundOn());
        EXPECT_TRUE(says(silent));
    }
    // The monitor made with the chip's port's hook before is the one that hears it now.
    frmChipMonitor heard(*port, dialogs);
    ASSERT_NE(heard.Sound(), nullptr);
    EXPECT_TRUE(heard.Sound()->SoundOn());
    EXPECT_EQ(says(heard), !heard.Sound()->Available());
    if (QGuiApplication::platformName() == "offscreen") {
        EXPECT_FALSE(heard.Sound()->Available());
    }
}

// Save WAV writes what the chip played since the last stop or Clear as a 16-bit mono WAV
// file at 22,050 samples a second.
TEST_F(ChipMonitorTest, SaveWavWritesTheSoundOfThePhrasePlayed) {
    monitor.ShowMonitor();
    const std::string phrase = StopAndResetString() + "\x80\x83";
    link.SendToChip(phrase, true);
    ASSERT_TRUE(WaitUntil([&] {
        return port->Chip() &&
               port->Chip()->Look().BytesReceived >= static_cast<long long>(phrase.size()) &&
               PlayStateInWords(port->Chip()->Look().Playing) == "silent" &&
               monitor.Sound()->Drained();
    }));
    TempFolder folder;
    const auto file = folder / "chip.wav";
    dialogs.AnswerSaveFile(file.string());
    QTest::mouseClick(Control<QPushButton>("btnSaveWav"), Qt::LeftButton);
    EXPECT_EQ(dialogs.saveFilesAsked,
              (std::vector<ScriptedDialogs::SaveFileQuestion>{
                  {"Save WAV", "QuelvoxChip.wav", "WAV files (*.wav);;All files (*)"}}));
    const auto saved = ReadWholeFile(file);
    ASSERT_TRUE(saved.has_value());
    const auto samples = ReadMonoWav(*saved, 22050);
    ASSERT_TRUE(samples.has_value());
    // IY and EH, each for its length: the reset before them plays P0, which takes no time.
    const double expected =
        static_cast<double>(SamplesFor(ChipDuration(SpeechLength(128) + SpeechLength(131))));
    EXPECT_NEAR(static_cast<double>(samples->size()), expected, 2.0);
    EXPECT_GE(PcmRms(*samples), 0.01);

    // Clear starts the recording afresh.
    QTest::mouseClick(Control<QPushButton>("btnClear"), Qt::LeftButton);
    dialogs.AnswerSaveFile(file.string());
    QTest::mouseClick(Control<QPushButton>("btnSaveWav"), Qt::LeftButton);
    EXPECT_EQ(ReadWholeFile(file)->size(), 44u);
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(ChipMonitorTest, TheMemoryGridAndTheDecodedViewsFollowTheChip) {
    monitor.ShowMonitor();
    EventConfigurationBytes events;
    events.Events.fill(0xD0);
    events.PowerUpEvent = 0xF0;
    events.Configuration238 = 0xC8;
    events.Configuration239 = 0x88;
    const std::string image =
        std::string{16,     '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF',
                    '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\x80', '\x83', '\xFF'};
    const std::string sent = EepromPhraseImageWrite(image) + EventConfigurationWrite(events) +
                             DetuneWrite(0x80) + RegisterWrite(7, 90);
    link.SendToChip(sent, false);
    ASSERT_TRUE(WaitUntil(
        [&] { return port->Chip()->Look().BytesReceived >= static_cast<long long>(sent.size()); }));
    monitor.Refresh();
    auto* grid = Control<QTableWidget>("grdMemory");
    EXPECT_EQ(grid->item(0, 0)->text(), "10");
    EXPECT_EQ(grid->item(1, 0)->text(), "80");
    EXPECT_EQ(grid->item(14, 11)->text(), "80"); // 235, the detune byte
    EXPECT_EQ(grid->item(15, 0)->text(), "D0");
    EXPECT_EQ(grid->item(1, 0)->toolTip(), "Offset 16: phrase 0, byte 0: \\IY");
    EXPECT_EQ(grid->item(1, 2)->toolTip(), "Offset 18: end of phrase 0");
    EXPECT_EQ(grid->item(1, 3)->toolTip(), "Offset 19: after the last phrase: played by none");
    EXPECT_NE(grid->item(0, 0)->background().color(), grid->item(1, 0)->background().color());
    EXPECT_NE(grid->item(14, 11)->background().color(), grid->item(15, 0)->background().color());
    const QString decoded = Control<QPlainTextEdit>("txtDecoded")->toPlainText();
    EXPECT_TRUE(decoded.contains("0: at 16, 2 bytes: \\IY \\EH")) << decoded.toStdString();
    EXPECT_TRUE(decoded.contains("1: empty"));
    EXPECT_TRUE(decoded.contains("detune &H80 (128)"));
    EXPECT_TRUE(
        decoded.contains("Input #0 - Goes High: phrase 0, no play, no clear, no call, no restart"));
    EXPECT_TRUE(decoded.contains("Auto Silence on"));
    const QString state = Control<QPlainTextEdit>("txtState")->toPlainText();
    EXPECT_TRUE(state.contains("7 Master Volume: 90")) << state.toStdString();
    EXPECT_TRUE(state.contains("Voice: volume 96, speed 114, pitch 88, bend 5"));
    EXPECT_TRUE(state.contains("Line: 19200 baud, no flow control"));
    SaveScreenshot(&monitor, "frmChipMonitor");
    // Once the program's side is closed, the line's settings are no longer the program's.
    link.CloseSerialPort();
    monitor.Refresh();
    const QString closed = Control<QPlainTextEdit>("txtState")->toPlainText();
    EXPECT_TRUE(closed.contains("Line: port closed\n")) << closed.toStdString();
}

TEST_F(ChipMonitorTest, TheTrafficTakesHalfTheHeightAndEachPaneSaysWhatWillAppear) {
    QWidget main;
    main.setGeometry(0, 0, 150, 100);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    monitor.KeepClearOf(&main);
    monitor.ShowMonitor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    // Beside the main window, not over it, where the screen has room for it there (a high
    // scale leaves the offscreen screen too narrow: the system places it then).
    const QRect room = main.screen()->availableGeometry();
    if (room.right() - main.frameGeometry().right() >= monitor.minimumSizeHint().width() + 20) {
        EXPECT_FALSE(monitor.frameGeometry().intersects(main.frameGeometry()))
            << "monitor at " << monitor.x() << "," << monitor.y();
        EXPECT_LE(monitor.frameGeometry().right(), room.right());
    }
    auto* traffic = Control<LogView>("txtTraffic");
    EXPECT_GE(2 * traffic->parentWidget()->height(), monitor.height() - 30)
        << traffic->parentWidget()->height() << " of " << monitor.height();
    EXPECT_TRUE(traffic->Text().isEmpty());
    EXPECT_FALSE(traffic->PlaceholderText().isEmpty());
    for (const char* pane : {"txtDecoded", "txtState"})
        EXPECT_FALSE(Control<QPlainTextEdit>(pane)->placeholderText().isEmpty()) << pane;
    SaveScreenshot(&monitor, "frmChipMonitor-empty");
}

TEST_F(ChipMonitorTest, WhatGoesToARealPortIsShownAsTheChipWouldReadIt) {
    PseudoTerminal realPort;
    portText = realPort.SlaveName();
    monitor.ShowMonitor();
    link.SendToChip(StopAndResetString() + RegisterWrite(7, 96), false);
    ASSERT_TRUE(realPort.WaitForBytes(StopAndResetString().size() + 8));
    monitor.Refresh();
    const QString traffic = Traffic();
    EXPECT_TRUE(traffic.contains("port  \\0RX  stop: buffer emptied, playing stopped"))
        << traffic.toStdString();
    EXPECT_TRUE(traffic.contains("port  31  RESET (31) command"));
    EXPECT_TRUE(traffic.contains("port  \\07J 96NX  register 7 <- 96 (Master Volume)"));
    EXPECT_EQ(port->Chip(), nullptr) << "no virtual chip is made for a real port";
}

// The views follow the chip on a timer that runs only while the window is shown and something
// changes: a monitor left open over an idle chip, or closed, never wakes the program.
TEST_F(ChipMonitorTest, TheRefreshTimerRunsOnlyWhileShownAndSomethingChanges) {
    auto* timer = monitor.findChild<QTimer*>(QStringLiteral("tmrRefresh"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive()) << "hidden";
    monitor.ShowMonitor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    ASSERT_TRUE(WaitUntil([&] { return !timer->isActive(); }, seconds(5)))
        << "nothing changes, and the timer still runs";
    QTest::qWait(350); // several of its intervals
    EXPECT_FALSE(timer->isActive());

    // A sound: the timer brings it into the views by itself, and stops once the chip is
    // silent again and the views say so.
    link.SendToChip("", false);
    ASSERT_TRUE(WaitUntil([&] { return timer->isActive(); }));
    ASSERT_TRUE(WaitUntil([&] { return Traffic().contains("IY (128) vowel"); }));
    ASSERT_TRUE(WaitUntil([&] { return !timer->isActive(); }));
    EXPECT_TRUE(Control<QPlainTextEdit>("txtState")->toPlainText().contains("Playing: silent\n"));
    const std::string played =
        "played " + std::to_string(port->Chip()->Look().CodesPlayed) + " codes";
    EXPECT_TRUE(Control<QPlainTextEdit>("txtState")->toPlainText().contains(played.c_str()))
        << Control<QPlainTextEdit>("txtState")->toPlainText().toStdString();

    // The line's close comes without a note of the chip's; the views follow it all the same.
    link.CloseSerialPort();
    ASSERT_TRUE(WaitUntil([&] {
        return Control<QPlainTextEdit>("txtState")->toPlainText().contains("Line: port closed\n");
    }));
    ASSERT_TRUE(WaitUntil([&] { return !timer->isActive(); }));

    // Closed, the window follows nothing.
    monitor.close();
    link.SendToChip("", false);
    ASSERT_TRUE(WaitUntil([&] { return port->Chip()->Look().BytesReceived >= 2; }));
    QTest::qWait(50);
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(Traffic().contains("EH (131) vowel"));
}

// A window's note made while the monitor is hidden (a Say It's words said by their
// proposals) waits, with what the chip heard before it, until the monitor shows: there it
// comes after what the chip heard before it and before what it heard after. Hidden, the
// monitor makes no lines of it.
TEST_F(ChipMonitorTest, ANoteMadeWhileHiddenKeepsItsPlaceAmongWhatTheChipHeard) {
    const auto sendAndWait = [&](const std::string& bytes) {
        const long long before = port->Chip() ? port->Chip()->Look().BytesReceived : 0;
        link.SendToChip(bytes, false);
        return WaitUntil([&] {
            return port->Chip()->Look().BytesReceived >=
                   before + static_cast<long long>(bytes.size());
        });
    };
    ASSERT_TRUE(sendAndWait(RegisterWrite(7, 96)));
    ASSERT_TRUE(WaitUntil([&] { return monitor.isVisible() && TrafficHas("register 7 <- 96"); }));
    monitor.close();
    ASSERT_FALSE(monitor.isVisible());

    ASSERT_TRUE(sendAndWait(RegisterWrite(3, 12)));
    monitor.AddProgramNote("said by their proposals: zebra");
    ASSERT_TRUE(sendAndWait(RegisterWrite(4, 5)));
    EXPECT_FALSE(Traffic().contains("register 3 <- 12")) << Traffic().toStdString();
    EXPECT_FALSE(Traffic().contains("zebra")) << Traffic().toStdString();

    monitor.ShowMonitor();
    ASSERT_TRUE(WaitUntil([&] { return TrafficHas("register 4 <- 5"); }));
    const QString traffic = Traffic();
    const qsizetype before = traffic.indexOf("register 3 <- 12 (Oscillator #3 Frequency)\n");
    const qsizetype note = traffic.indexOf("\nprogram  said by their proposals: zebra\n");
    const qsizetype after = traffic.indexOf("register 4 <- 5 (");
    EXPECT_GE(before, 0) << traffic.toStdString();
    EXPECT_GT(note, before) << traffic.toStdString();
    EXPECT_GT(after, note) << traffic.toStdString();
    EXPECT_EQ(traffic.count("zebra"), 1) << traffic.toStdString();
}

// A tool window opened modally blocks its opener only: the monitor, a window of its own,
// takes clicks that come through the window system meanwhile.
TEST_F(ChipMonitorTest, StaysUsableWhileAToolWindowIsOpen) {
    QWidget opener;
    auto* openerButton = new QPushButton("Opener", &opener);
    int openerClicks = 0;
    QObject::connect(openerButton, &QPushButton::clicked, [&] { ++openerClicks; });
    opener.show();
    monitor.ShowMonitor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    auto* pause = Control<QPushButton>("btnPause");
    const auto clickThroughTheWindowSystem = [](QWidget* window, QWidget* button) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(window, button->rect().center()));
    };
    bool pausedWhileOpen = false;
    QTimer::singleShot(0, [&] {
        QWidget* tool = QApplication::activeModalWidget();
        ASSERT_NE(tool, nullptr);
        clickThroughTheWindowSystem(&opener, openerButton);
        clickThroughTheWindowSystem(&monitor, pause);
        pausedWhileOpen = ShownText(pause) == "Go On";
        tool->close();
    });
    ToolWindow tool(&opener, "frmTool", "Tool");
    tool.exec();
    EXPECT_EQ(openerClicks, 0) << "the opener is blocked, so the clicks do go through modality";
    EXPECT_TRUE(pausedWhileOpen);
}

} // namespace
