// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of a run as the program starts them: the chip monitor built hidden after the
// main window's first paint or whenever it is wanted first, and the virtual chip made by the
// first send, not at start-up.
#include "app/ProgramWindows.h"
#include "phrase/frmPhrase.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "virtualchip/ChipPort.h"
#include "windowkit/LogView.h"
#include "windowkit/PortBox.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

bool WaitUntil(const std::function<bool()>& condition) {
    // The chip's thread posts no window events of its own: look again every millisecond.
    QTimer tick;
    tick.start(1);
    return PseudoTerminal::WaitUntil(condition, seconds(20));
}

// What the user sees of a shown monitor: its caption and size, and each control with its
// kind, name, caption, tooltip and size; the memory grid's cells as well.
std::vector<std::string> Seen(frmChipMonitor& monitor) {
    std::vector<std::string> seen{monitor.windowTitle().toStdString(),
                                  std::to_string(monitor.width()) + "x" +
                                      std::to_string(monitor.height())};
    for (const QWidget* control : monitor.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || !control->isVisible())
            continue;
        const auto* button = qobject_cast<const QPushButton*>(control);
        seen.push_back(std::string(control->metaObject()->className()) + " " +
                       control->objectName().toStdString() + " \"" +
                       (button ? button->text().toStdString() : std::string()) + "\" " +
                       control->toolTip().toStdString() + " " + std::to_string(control->width()) +
                       "x" + std::to_string(control->height()));
    }
    const auto* grid = monitor.findChild<QTableWidget*>(QStringLiteral("grdMemory"));
    for (int column = 0; grid && column < grid->columnCount(); ++column)
        seen.push_back("column " + std::to_string(grid->columnWidth(column)));
    for (int row = 0; grid && row < grid->rowCount(); ++row)
        seen.push_back("row " + std::to_string(grid->rowHeight(row)));
    return seen;
}

class ProgramWindowsTest : public testing::Test {
  protected:
    std::unique_ptr<ProgramWindows> Start(RunOptions options = {.VirtualChip = true}) {
        auto windows =
            std::make_unique<ProgramWindows>(ProgramFilesIn(folder.Path()), dialogs, options);
        windows->Show();
        return windows;
    }
    TempFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(ProgramWindowsTest, TheMonitorBuiltAfterTheFirstPaintIsTheOneBuiltWhenWanted) {
    const auto atRest = Start();
    EXPECT_FALSE(atRest->MonitorBuilt()) << "start-up does not wait for the monitor";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&atRest->Main()));
    ASSERT_TRUE(WaitUntil([&] { return atRest->MonitorBuilt(); }));
    EXPECT_FALSE(atRest->Monitor().isVisible()) << "built hidden";
    atRest->Monitor().ShowMonitor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&atRest->Monitor()));
    const std::vector<std::string> builtAtRest = Seen(atRest->Monitor());
    atRest->Main().close();

    // Wanted before the main window was ever painted, as Ctrl+M at once would want it.
    const auto wanted = Start();
    wanted->Monitor().ShowMonitor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wanted->Monitor()));
    EXPECT_EQ(Seen(wanted->Monitor()), builtAtRest);
    EXPECT_GT(builtAtRest.size(), 10u);
    wanted->Main().close();
}

// A start holds what the main window shows and little more: the monitor built at rest makes
// its controls when it first opens, and the port box its completion when it first gets the
// focus, so that a run that never opens the one nor types into the other does not pay for
// them.
TEST_F(ProgramWindowsTest, TheMonitorsControlsAndThePortBoxsCompletionAreMadeWhenFirstWanted) {
    const auto windows = Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->Main()));
    ASSERT_TRUE(WaitUntil([&] { return windows->MonitorBuilt(); }));
    EXPECT_TRUE(windows->Monitor().findChildren<QWidget*>().isEmpty());
    auto* portBox = FindControl<PortBox>(&windows->Main(), "txtComPort");
    ASSERT_NE(portBox, nullptr);
    EXPECT_EQ(portBox->Completer(), nullptr);

    portBox->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return portBox->hasFocus(); }));
    EXPECT_NE(portBox->Completer(), nullptr);
    QTest::mouseClick(FindControl<QPushButton>(&windows->Main(), "cmdTestSerialPort"),
                      Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return windows->Monitor().isVisible(); }));
    EXPECT_NE(windows->Monitor().findChild<QTableWidget*>(QStringLiteral("grdMemory")), nullptr);
    windows->Main().close();
}

// Opening by itself at the first byte, the monitor makes its controls and lays them out a
// step at a time: the window it shows is the one shown at once when wanted, with what the
// chip heard (the panes' own scroll bars left out, as they come and go with the width of the
// lines in them).
TEST_F(ProgramWindowsTest, TheMonitorOpeningByItselfIsTheOneShownWhenWanted) {
    const auto seenOfControls = [](frmChipMonitor& monitor) {
        std::vector<std::string> seen = Seen(monitor);
        std::erase_if(seen, [](const std::string& line) {
            return line.find(" qt_scrollarea_") != std::string::npos;
        });
        return seen;
    };
    const auto heard = [](ProgramWindows& windows) {
        QTest::mouseClick(FindControl<QPushButton>(&windows.Main(), "cmdTestSerialPort"),
                          Qt::LeftButton);
        return WaitUntil([&] {
            if (!windows.Monitor().isVisible())
                return false;
            windows.Monitor().Refresh();
            return windows.Monitor()
                .findChild<LogView*>(QStringLiteral("txtTraffic"))
                ->Text()
                .contains("end of write (V)");
        });
    };
    const auto byItself = Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&byItself->Main()));
    ASSERT_TRUE(WaitUntil([&] { return byItself->MonitorBuilt(); }));
    ASSERT_TRUE(heard(*byItself));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&byItself->Monitor()));
    const std::vector<std::string> opened = seenOfControls(byItself->Monitor());
    byItself->Main().close();

    const auto wanted = Start();
    wanted->Monitor().ShowMonitor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wanted->Monitor()));
    ASSERT_TRUE(heard(*wanted));
    EXPECT_EQ(seenOfControls(wanted->Monitor()), opened);
    EXPECT_GT(opened.size(), 10u);
    wanted->Main().close();
}

// The virtual chip's terminal and thread are made by the first send to it.
TEST_F(ProgramWindowsTest, TheVirtualChipIsMadeByTheFirstSendAndHearsIt) {
    const auto windows = Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->Main()));
    ASSERT_TRUE(WaitUntil([&] { return windows->MonitorBuilt(); }));
    EXPECT_EQ(windows->Port().Chip(), nullptr);
    QTest::mouseClick(windows->Main().findChild<QPushButton*>(QStringLiteral("cmdTestSerialPort")),
                      Qt::LeftButton);
    ASSERT_NE(windows->Port().Chip(), nullptr);
    // The monitor, built before the chip was, opens by itself at what the chip hears first.
    ASSERT_TRUE(WaitUntil([&] { return windows->Monitor().isVisible(); }));
    auto* traffic = windows->Monitor().findChild<LogView*>(QStringLiteral("txtTraffic"));
    ASSERT_NE(traffic, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return traffic->Text().contains("end of write (V)"); }))
        << traffic->Text().toStdString();
    windows->Main().close();
}

// A send before the main window was painted makes the chip before the monitor was built: the
// monitor is built then, and still opens by itself at the first byte.
TEST_F(ProgramWindowsTest, ASendBeforeTheMonitorWasBuiltStillOpensIt) {
    const auto windows = Start();
    ASSERT_FALSE(windows->MonitorBuilt());
    windows->Main().Link().SendToChip("\x80", false);
    ASSERT_TRUE(windows->MonitorBuilt());
    ASSERT_TRUE(WaitUntil([&] { return windows->Monitor().isVisible(); }));
    auto* traffic = windows->Monitor().findChild<LogView*>(QStringLiteral("txtTraffic"));
    EXPECT_TRUE(WaitUntil([&] { return traffic->Text().contains("IY (128) vowel"); }));
    windows->Main().close();
}

// The monitor's traffic view says, before the phrase, which words of a Say It were said by
// their proposals: each once, and not the words the dictionary holds.
TEST_F(ProgramWindowsTest, TheMonitorNotesTheWordsSaidByTheirProposals) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HE \\EH \\LO \\OW\n");
    const auto windows = Start({.VirtualChip = true, .Sound = false});
    WithModalWindow<frmPhrase>(
        FindControl<QPushButton>(&windows->Main(), "EditPhrases"), &windows->Main(),
        [&](frmPhrase& window) {
            FindControl<QPlainTextEdit>(&window, "txtSayData")
                ->setPlainText(QStringLiteral("yes hello zebra yes"));
            QTest::mouseClick(FindControl<QPushButton>(&window, "bntSayIt"), Qt::LeftButton);
            EXPECT_TRUE(WaitUntil([&] {
                return windows->Monitor().isVisible() && !windows->Main().Link().Sending();
            }));
            window.close();
        });
    auto* traffic = windows->Monitor().findChild<LogView*>(QStringLiteral("txtTraffic"));
    ASSERT_NE(traffic, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return traffic->Text().contains("VOLUME"); }))
        << traffic->Text().toStdString();
    const QString text = traffic->Text();
    const qsizetype note = text.indexOf("program  said by their proposals: yes, zebra\n");
    EXPECT_GE(note, 0) << text.toStdString();
    EXPECT_LT(note, text.indexOf("VOLUME")) << "the note comes before the phrase";
    EXPECT_EQ(text.count("said by"), 1) << text.toStdString();
    windows->Main().close();
}

} // namespace
