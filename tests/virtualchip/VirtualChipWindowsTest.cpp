// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows on the virtual chip, as a new user meets them: the main window on a
// first start, its tool windows opened with its buttons, and the chip monitor.
#include "app/MonitorKey.h"
#include "app/frmUtility.h"
#include "eeprom/frmButtons.h"
#include "eeprom/frmEEPROM.h"
#include "monitor/frmChipMonitor.h"
#include "phrase/frmPhrase.h"
#include "program/ProgramFiles.h"
#include "serial/QtSerialPort.h"
#include "synth/frmSynthCtrl.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "windowkit/LogView.h"
#include "windowkit/TextBytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono;

// Drives the real main window and its tool windows with simulated clicks and keys, then checks
// what reached the virtual chip behind the shared port. A test writes its settings file if it
// needs other values, calls Start, and works inside a tool window through WithWindow. What a
// window sends goes through the port, and is checked either as text in the monitor's traffic log
// or as chip state read from the port. Chip answers arrive later than the click, so tests wait for
// the last expected log entry before they look at anything else.
class VirtualChipWindowsTest : public testing::Test {
  protected:
    VirtualChipWindowsTest() {
        // A fast line, so that whole writes take little time; no port stored: a first start.
        folder.Write("Tellomat.ini", "[Serial]\nBaudRate=115200\n");
    }

    // Called by each test rather than from SetUp, so that a test can first replace the settings
    // file the constructor wrote.
    void Start() {
        auto made = std::make_unique<ChipPort>(std::make_unique<QtSerialPort>());
        // The raw pointer is taken before the move, because the main window owns the port
        // afterwards and `made` is then empty.
        port = made.get();
        main =
            std::make_unique<frmUtility>(ProgramFilesIn(folder.Path()), dialogs, std::move(made));
        monitor = std::make_unique<frmChipMonitor>(*port, dialogs);
        monitorKey = std::make_unique<MonitorKey>([this] { monitor->ShowMonitor(); });
        main->show();
    }

    // Goes against the order of construction: the key's callback uses the monitor, and the monitor
    // holds a reference to the port that the main window owns.
    void TearDown() override {
        monitorKey.reset();
        monitor.reset();
        // The main window is null if a test ended before Start.
        if (main)
            main->close();
        main.reset();
    }

    // Clicks the main window's button and runs `inside` on the window it opens, then closes it.
    // A window that sends while it is being built runs window events before it is shown, so
    // the window is looked for until it is the modal one.
    template <typename Window>
    void WithWindow(const char* button, const std::function<void(Window&)>& inside) {
        // The click below is expected to stay inside the modal window's own event loop, so code
        // after it cannot reach the window. The timer ticks within that loop instead, finds the
        // window and does the work there. The lambda captures these locals by reference, which
        // holds because the timer is destroyed with them.
        bool shown = false;
        QTimer look;
        const auto started = steady_clock::now();
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* window = qobject_cast<Window*>(modal);
            if (!window) {
                // A modal window of another type is tolerated for ten seconds, then closed on each
                // tick. `shown` stays false, so the expectation after the click fails.
                if (modal && steady_clock::now() - started > seconds(10))
                    modal->close(); // not the window expected: end the test, not hang it
                return;
            }
            // Stopped before `inside` runs: `inside` may wait and so run events, and another tick
            // would start it a second time.
            look.stop();
            shown = true;
            inside(*window);
            // Reached even when an ASSERT in `inside` fails, since that returns from the inner
            // lambda only; the test body then goes on as well.
            window->close();
        });
        look.start(1);
        QTest::mouseClick(main->findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
        EXPECT_TRUE(shown);
    }

    // The chip's thread posts to the monitor; the waits look again every millisecond too.
    static bool WaitUntil(const std::function<bool()>& condition,
                          milliseconds timeout = PseudoTerminal::Patience) {
        // Nothing is connected to this timer; its ticks only wake the event loop.
        QTimer tick;
        tick.start(1);
        return PseudoTerminal::WaitUntil(condition, timeout);
    }

    // Until the chip has heard the end of a write ("\0VX").
    bool WaitForWriteEnd() {
        return WaitUntil([&] { return TrafficHas("end of write (V)"); });
    }

    // Refreshes the monitor first, so the search sees the newest traffic. It covers the whole log,
    // so an entry from earlier in the same test matches too.
    bool TrafficHas(const char* text) {
        monitor->Refresh();
        return monitor->findChild<LogView*>("txtTraffic")->Text().contains(text);
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
    // Not owned: valid from Start until the main window is destroyed.
    ChipPort* port = nullptr;
    std::unique_ptr<frmUtility> main;
    std::unique_ptr<frmChipMonitor> monitor;
    std::unique_ptr<MonitorKey> monitorKey;
};

TEST_F(VirtualChipWindowsTest, SayItOnAFirstStartIsHeardByTheVirtualChip) {
    Start();
    EXPECT_EQ(main->findChild<QLineEdit*>("txtComPort")->text(), "virtual");
    WithWindow<frmPhrase>("EditPhrases", [&](frmPhrase& editor) {
        editor.findChild<QPlainTextEdit*>("txtSayData")->setPlainText("\\IY \\EH");
        QTest::mouseClick(editor.findChild<QPushButton*>("bntSayIt"), Qt::LeftButton);
        // EH is the last sound of the phrase, so once it is logged the volume and IY entries
        // checked below should be there already.
        ASSERT_TRUE(WaitUntil([&] { return TrafficHas("EH (131) vowel"); }));
    });
    EXPECT_TRUE(WaitUntil([&] { return monitor->isVisible(); }))
        << "the first receive opens the monitor";
    EXPECT_TRUE(TrafficHas("VOLUME 96"));
    EXPECT_TRUE(TrafficHas("IY (128) vowel"));
}

TEST_F(VirtualChipWindowsTest, AfterAnEepromWriteTheMonitorsPhrasesAreTheEditorsTexts) {
    // Replaces the constructor's file, so the baud rate has to be given again.
    folder.Write("Tellomat.ini", "[Serial]\nBaudRate=115200\n[EEPROM]\nPhrase0=\\IY \\EH\n"
                                 "Phrase5=\\PITCH \\55 \\OW \\PLAY \\0\nPhrase15=\\D3 \\M1\n");
    Start();
    std::vector<std::string> texts;
    WithWindow<frmEEPROM>("EditEEPROM", [&](frmEEPROM& editor) {
        // The texts are read from the labels before the write, while the editor is still open;
        // they are what the chip's memory is compared with.
        for (int i = 0; i < 16; ++i)
            texts.push_back(BytesFromText(
                editor.findChild<QLabel*>(QStringLiteral("Phrase(%1)").arg(i))->text()));
        QTest::mouseClick(editor.findChild<QPushButton*>("btnWrite"), Qt::LeftButton);
        ASSERT_TRUE(WaitForWriteEnd());
    });
    ASSERT_NE(port->Chip(), nullptr);
    const std::vector<StoredPhrase> stored = port->Chip()->StoredPhrases();
    // Must stop the test on a mismatch, because the loop indexes both lists by the same number.
    ASSERT_EQ(stored.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(stored[i].Text, texts[i]) << "phrase " << i;
    monitor->Refresh();
    // The two sounds of phrase 0 take one byte each, hence 2 bytes.
    EXPECT_TRUE(monitor->findChild<QPlainTextEdit*>("txtDecoded")
                    ->toPlainText()
                    .contains("0: at 16, 2 bytes: \\IY \\EH"));
}

TEST_F(VirtualChipWindowsTest, AnEventWriteReadsBackAsTheWindowsSettings) {
    Start();
    WithWindow<frmButtons>("btnSetSerialPort", [&](frmButtons& window) {
        // The number in a control's name is the event's row, and row n reads back from address 240
        // + n. Row 0 is input 0 going high, at 240; row 3 is input 1 going low, at 243.
        QTest::mouseClick(window.findChild<QCheckBox*>("chPlay(0)"), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QCheckBox*>("chInt(3)"), Qt::LeftButton);
        window.findChild<QLineEdit*>("txtPhrase(3)")->setText("5");
        QTest::mouseClick(window.findChild<QPushButton*>("btnWrite"), Qt::LeftButton);
        ASSERT_TRUE(WaitForWriteEnd());
    });
    const ChipMemory memory = port->Chip()->Look().Memory;
    EXPECT_EQ(EventInWords(240, memory[240]),
              "Input #0 - Goes High: phrase 0, play, no clear, no call, no restart");
    EXPECT_EQ(EventInWords(243, memory[243]),
              "Input #1 - Goes Low: phrase 5, no play, no clear, call, no restart");
    // The test sets neither of these two; they show what the chip holds for settings left alone.
    EXPECT_EQ(EventInWords(237, memory[237]), "Power up & Reset: phrase 0, no play");
    EXPECT_EQ(OutputConfigurationInWords(memory[238]).back(), "Auto Silence on");
}

TEST_F(VirtualChipWindowsTest, TheSynthWindowsOpeningWritesReachTheRegisters) {
    Start();
    WithWindow<frmSynthCtrl>("btnSynth", [&](frmSynthCtrl&) {
        // Register 8 serves as the end mark: the checks below count on the other registers having
        // been written before it.
        ASSERT_TRUE(WaitUntil([&] { return TrafficHas("register 8 <- 0 (Envelope Control)"); }));
    });
    const ChipLook look = port->Chip()->Look();
    for (int r : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15})
        EXPECT_EQ(look.Registers[static_cast<std::size_t>(r)], 0) << r;
    EXPECT_EQ(look.Registers[0], 88);
    EXPECT_EQ(look.Registers[7], 96);
    EXPECT_TRUE(TrafficHas("register 11 <- 0 (Oscillator #1 Volume)"));
    EXPECT_TRUE(TrafficHas("register 0 <- 88 (Envelope Frequency)"));
    EXPECT_TRUE(TrafficHas("register 7 <- 96 (Master Volume)"));
    EXPECT_FALSE(TrafficHas("broken command")) << "no register write is cut";
}

TEST_F(VirtualChipWindowsTest, CtrlMOpensTheMonitorFromAToolWindowAndFromTheMainWindow) {
    Start();
    WithWindow<frmEEPROM>("EditEEPROM", [&](frmEEPROM& editor) {
        EXPECT_FALSE(monitor->isVisible());
        // The key press is sent only once the window is active, as shortcuts depend on the active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QTest::keyClick(&editor, Qt::Key_M, Qt::ControlModifier);
        EXPECT_TRUE(monitor->isVisible());
    });
    // Hidden again, so that the last check can only pass through the main window's key press.
    monitor->close();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::keyClick(main.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(monitor->isVisible());
}

} // namespace
