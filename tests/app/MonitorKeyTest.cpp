// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+M opens the chip monitor from whatever window is active, a modal tool window too.
#include "app/ProgramWindows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "windowkit/ToolWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A text box that counts the Ctrl+M presses that reach it.
class CountingBox : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;
    int ctrlMSeen = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // An exact match: Ctrl+Shift+M would not count.
        if (event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_M))
            ++ctrlMSeen;
        // Passing the key on keeps the box a working text box; without it the typed 7 would not
        // arrive.
        QLineEdit::keyPressEvent(event);
    }
};

TEST(MonitorKey, CtrlMInAModalToolWindowOpensTheMonitorAndLeavesTheWindowAsItWas) {
    TempFolder folder;
    ScriptedDialogs dialogs;
    ProgramWindows windows(ProgramFilesIn(folder.Path()), dialogs, RunOptions{});
    windows.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Main()));
    // Hidden at the start, so that its being visible later can be put down to the key.
    ASSERT_FALSE(windows.Monitor().isVisible());

    ToolWindow tool(&windows.Main(), "frmSample", "Sample");
    auto* box = new CountingBox(QStringLiteral("5"), &tool);
    bool pressed = false;
    bool stillModal = false;
    // exec() below blocks until the window closes, so the key presses are queued here and run
    // inside its event loop.
    QTimer::singleShot(0, &tool, [&] {
        if (!QTest::qWaitForWindowActive(&tool)) {
            // Without this exec() would not return and the test would hang; pressed stays false
            // and reports the reason.
            tool.reject();
            return;
        }
        box->setFocus();
        QTest::keyClick(box, Qt::Key_M, Qt::ControlModifier);
        pressed = true;
        // Noted while exec() still runs, since afterwards the window is no longer modal.
        stillModal = QApplication::activeModalWidget() == &tool;
        // Other keys still reach the window.
        QTest::keyClick(box, Qt::Key_End);
        // End has put the cursor behind the 5, so the 7 makes "57".
        QTest::keyClick(box, Qt::Key_7);
        tool.accept();
    });
    EXPECT_EQ(tool.exec(), QDialog::Accepted);
    ASSERT_TRUE(pressed) << "the tool window never became active";
    EXPECT_TRUE(windows.Monitor().isVisible());
    EXPECT_TRUE(stillModal);
    EXPECT_EQ(box->ctrlMSeen, 0) << "the key opened the monitor and went no further";
    EXPECT_EQ(box->text(), "57");
    windows.Main().close();
}

TEST(MonitorKey, CtrlMIsAnOrdinaryKeyAgainOnceTheWindowsOfTheRunAreGone) {
    TempFolder folder;
    ScriptedDialogs dialogs;
    {
        // The inner block destroys the windows before the box is tried, which is the condition
        // under test.
        ProgramWindows windows(ProgramFilesIn(folder.Path()), dialogs, RunOptions{});
        windows.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Main()));
        windows.Main().close();
    }
    QWidget window;
    // The window owns the box and deletes it at the end of the test.
    auto* box = new CountingBox(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(box, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(box->ctrlMSeen, 1);
}

} // namespace
