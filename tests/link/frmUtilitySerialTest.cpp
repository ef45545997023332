// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ScpStrings.h"
#include "serial/QtSerialPort.h"
#include "serial/SerialPortAdvice.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/link/RecordingSerialPort.h"
#include "tests/support/Screenshot.h"
#include "windowkit/EndOnSignal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QHelpEvent>
#include <QPalette>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

// The main window with its port box pointing at a pseudo-terminal, on the real serial port
// with a record of what the window writes to it.
class MainWindowPort : public MainWindowFixture {
  protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingSerialPort>();
        port = recording.get();
        Start(std::move(recording));
        SetPortText(QString::fromStdString(pty.SlaveName()));
    }
    void SetPortText(const QString& text) { PortBox()->setText(text); }
    QColor PortBoxColour() { return PortBox()->palette().color(QPalette::Base); }
    void ClickTest() {
        QTest::mouseClick(Control<QPushButton>("cmdTestSerialPort"), Qt::LeftButton);
    }
    QString ShownToolTip() {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), PortBox()->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(PortBox(), &help);
        return PortBox()->toolTip();
    }

    PseudoTerminal pty;
    const RecordingSerialPort* port = nullptr; // owned by the window
};

const QColor White(255, 255, 255);
const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);

TEST_F(MainWindowPort, TheTestButtonWritesResetAndVAndGreensTheBox) {
    ClickTest();
    // Looked at before any wait: the idle second may pass during one on a busy machine.
    EXPECT_EQ(PortBoxColour(), Green);
    ASSERT_TRUE(pty.WaitForBytes(5));
    EXPECT_EQ(pty.Bytes(), TestString());
    EXPECT_TRUE(dialogs.asked.empty());
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return PortBoxColour() == White; }))
        << "the idle second closes the port";
    EXPECT_FALSE(window->Link().IsPortOpen());
}

// The window sends through the port it is built with, not one of its own.
TEST_F(MainWindowPort, SendsThroughThePortItIsGiven) {
    Stop();
    auto port = std::make_unique<RecordingSerialPort>();
    const RecordingSerialPort* given = port.get();
    Start(std::move(port));
    SetPortText(QString::fromStdString(pty.SlaveName()));
    ClickTest();
    ASSERT_TRUE(pty.WaitForBytes(5));
    std::string written;
    for (const RecordingSerialPort::Written& character : given->writes)
        written += character.Character;
    EXPECT_EQ(written, TestString());
    EXPECT_EQ(given->opens, 1);
}

TEST_F(MainWindowPort, LettersInThePortBoxTurnItRed) {
    SetPortText("abc");
    ClickTest();
    EXPECT_EQ(PortBoxColour(), Red);
    SaveScreenshot(window.get(), "frmUtility-red-port-box");
    EXPECT_TRUE(port->writes.empty());
}

TEST_F(MainWindowPort, LeavingThePortBoxClosesThePortAndWhitensIt) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    SetPortText("abc");
    ClickTest();
    ASSERT_EQ(PortBoxColour(), Red);

    // Leaving the box whitens it even though no port was open.
    PortBox()->setFocus();
    Control<QPushButton>("cmdTestSerialPort")->setFocus();
    EXPECT_EQ(PortBoxColour(), White);

    // A new port takes effect at the next send; leaving the box closes it.
    SetPortText(QString::fromStdString(pty.SlaveName()));
    ClickTest();
    EXPECT_EQ(PortBoxColour(), Green);
    ASSERT_TRUE(window->Link().IsPortOpen());
    PortBox()->setFocus();
    FlowBox()->setFocus();
    EXPECT_FALSE(window->Link().IsPortOpen());
    EXPECT_EQ(PortBoxColour(), White);
    ASSERT_TRUE(pty.WaitForBytes(5));
}

TEST_F(MainWindowPort, TheTooltipListsThePortsAndTellsWhyAnOpenFailed) {
    const QString tip = ShownToolTip();
    EXPECT_TRUE(tip.startsWith(QString::fromStdString(
        "Port: " + pty.SlaveName() + "\nSerial port: a port number (1 is /dev/ttyS0)")))
        << tip.toStdString();
    for (const SerialPortDescription& port : AvailableSerialPorts())
        EXPECT_TRUE(tip.contains(QString::fromStdString(port.Device))) << port.Device;
    EXPECT_FALSE(tip.section('\n', 1).contains(QString::fromStdString(pty.SlaveName())))
        << "pseudo-terminals are not listed";

    QtSerialPort holder;
    ASSERT_TRUE(holder.SetPort(pty.SlaveName()));
    ASSERT_TRUE(holder.SetSettings("9600,n,8,1"));
    ASSERT_TRUE(holder.Open());
    ClickTest();
    EXPECT_EQ(PortBoxColour(), Red);
    EXPECT_TRUE(ShownToolTip().startsWith(QString::fromStdString(
        "Port: " + pty.SlaveName() + "\n" + pty.SlaveName() + " is in use by another program.")))
        << ShownToolTip().toStdString();

    holder.Close();
    ClickTest();
    EXPECT_EQ(PortBoxColour(), Green);
    EXPECT_TRUE(ShownToolTip().section('\n', 1).startsWith("Serial port:"));
}

TEST_F(MainWindowPort, ClosingTheWindowClosesThePortBeforeSavingTheSettings) {
    ClickTest();
    ASSERT_TRUE(window->Link().IsPortOpen());
    QTest::mouseClick(DoneButton(), Qt::LeftButton);
    EXPECT_FALSE(window->Link().IsPortOpen());
    EXPECT_EQ(PortBoxColour(), White);
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nPort=" + pty.SlaveName() + "\n");
    ASSERT_TRUE(pty.WaitForBytes(5));
}

TEST_F(MainWindowPort, TheStoredBaudRateIsReadAtEveryOpen) {
    folder.Write("Tellomat.ini", "[Serial]\nBaudRate=fast\n");
    ClickTest();
    EXPECT_EQ(PortBoxColour(), Red);
    folder.Write("Tellomat.ini", "[Serial]\nBaudRate=19200\n");
    ClickTest();
    EXPECT_EQ(PortBoxColour(), Green);
}

TEST_F(MainWindowPort, OutOfFocusTheBoxShowsTheStartOfALongName) {
    const QString longName =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    SetPortText(longName);
    EXPECT_EQ(PortBox()->cursorPosition(), 0);
    SaveScreenshot(window.get(), "frmUtility-long-port-name");

    // Typing puts the caret at the end, where the user works; leaving shows the start again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    PortBox()->setFocus();
    QTest::keyClick(PortBox(), Qt::Key_End);
    EXPECT_EQ(PortBox()->cursorPosition(), longName.size());
    FlowBox()->setFocus();
    EXPECT_EQ(PortBox()->cursorPosition(), 0);
    EXPECT_EQ(PortBox()->text(), longName);
    EXPECT_TRUE(ShownToolTip().startsWith("Port: " + longName + "\n"))
        << ShownToolTip().toStdString();
}

TEST_F(MainWindowPort, TheStoredLongNameShowsFromItsStartAtTheNextStart) {
    const std::string longName = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0";
    SetPortText(QString::fromStdString(longName));
    Stop();
    Start();
    EXPECT_EQ(PortBox()->text().toStdString(), longName);
    EXPECT_EQ(PortBox()->cursorPosition(), 0);
}

TEST_F(MainWindowPort, TypingOffersTheMachinesPortsAndTheVirtualChip) {
    // The port is open: opening the completion list must not count as leaving the box. The
    // send comes last, from the box, so that the idle second cannot pass before the list opens
    // even on a busy machine.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    PortBox()->setFocus();
    window->Link().SendToChip(TestString(), false);
    ASSERT_TRUE(window->Link().IsPortOpen());
    PortBox()->clear();
    QCompleter* completer = PortBox()->completer();
    ASSERT_NE(completer, nullptr);
    QStringList expected;
    for (const std::string& name : PortBoxCompletions(AvailableSerialPorts()))
        expected.append(QString::fromStdString(name));
    EXPECT_EQ(qobject_cast<QStringListModel*>(completer->model())->stringList(), expected);

    QTest::keyClicks(PortBox(), "V");
    EXPECT_EQ(completer->completionCount(), 1);
    EXPECT_EQ(completer->currentCompletion(), "virtual");
    EXPECT_TRUE(completer->popup()->isVisible());
    EXPECT_TRUE(window->Link().IsPortOpen()) << "the list opening is no leaving of the box";
    EXPECT_EQ(PortBoxColour(), Green);
    completer->popup()->hide();

    // A port number is typed as it is: nothing to complete.
    PortBox()->clear();
    QTest::keyClicks(PortBox(), "3");
    EXPECT_EQ(completer->completionCount(), 0);
}

TEST_F(MainWindowPort, ASignalStopsASendInProgressAndEndsTheProgram) {
    const EndOnSignal ending(*window, [this] { window->Link().StopSending(); });
    const std::string text(2000, 'A');
    bool sendReturned = false;
    // The signal comes while the send lets window events run, a few characters in.
    QTimer watch;
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (pty.Count() >= 20) {
            watch.stop();
            std::raise(SIGTERM);
        }
    });
    watch.start();
    QTimer::singleShot(0, window.get(), [&] {
        window->Link().SendToChip(text, false);
        sendReturned = true;
    });
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return sendReturned && !window->isVisible(); }));
    EXPECT_LT(port->writes.size(), 20u + 2 * ChipLink::TransmitBuffer) << "the send stopped";
    EXPECT_FALSE(window->Link().IsPortOpen());
    EXPECT_TRUE(folder.Exists("Tellomat.ini")) << "the settings were written";
}

} // namespace
