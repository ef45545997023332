// SPDX-License-Identifier: GPL-3.0-or-later
// The chip monitor opened from the phrase editor, by Say It (it opens by itself at the first
// byte the virtual chip hears) and by Ctrl+M, leaves the editor's Say It, Shut Up and Done in
// sight and stays on the screen. The executable runs once per screen size (CTest gives each
// run an offscreen screen of its own size and scale before the program's QApplication is
// made); every run checks the same.
#include "app/ProgramWindows.h"
#include "phrase/frmPhrase.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace std::chrono;

bool WaitUntil(const std::function<bool()>& condition) {
    QTimer tick;
    tick.start(1);
    return PseudoTerminal::WaitUntil(condition, seconds(20));
}

std::string Shown(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

struct OpeningCase : NamedCase {
    std::function<void(frmPhrase&)> open;
};

class MonitorPlacement : public testing::TestWithParam<OpeningCase> {};

TEST_P(MonitorPlacement, LeavesThePhraseEditorsButtonsInSightAndStaysOnTheScreen) {
    TempFolder folder;
    folder.Write("Tellomat.ini", "[Serial]\nBaudRate=115200\n");
    ScriptedDialogs dialogs;
    ProgramWindows windows(ProgramFilesIn(folder.Path()), dialogs, RunOptions{.VirtualChip = true});
    windows.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Main()));
    const QScreen* screen = windows.Main().screen();
    ASSERT_NE(screen, nullptr);
    const QRect room = screen->availableGeometry();

    bool looked = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<frmPhrase*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        look.stop();
        if (QTest::qWaitForWindowActive(editor)) {
            GetParam().open(*editor);
            looked = WaitUntil([&] { return windows.Monitor().isVisible(); });
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Monitor()));
            const QRect monitor = windows.Monitor().frameGeometry();
            EXPECT_TRUE(room.contains(monitor))
                << Shown(monitor) << " on a screen of " << Shown(room);
            for (const char* name : {"bntSayIt", "btnShutUp", "btnDone"}) {
                const auto* button = editor->findChild<QPushButton*>(QString::fromUtf8(name));
                ASSERT_NE(button, nullptr) << name;
                const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
                EXPECT_FALSE(monitor.intersects(place))
                    << name << " at " << Shown(place) << " under the monitor at " << Shown(monitor);
            }
            // Where the screen has the room, the editor and the main window are clear.
            if (room.width() >= 1920) {
                EXPECT_FALSE(monitor.intersects(editor->frameGeometry())) << Shown(monitor);
                EXPECT_FALSE(monitor.intersects(windows.Main().frameGeometry())) << Shown(monitor);
            }
        }
        editor->close();
    });
    look.start(1);
    QTest::mouseClick(windows.Main().findChild<QPushButton*>(QStringLiteral("EditPhrases")),
                      Qt::LeftButton);
    EXPECT_TRUE(looked) << "the monitor did not open";
    windows.Main().close();
}

INSTANTIATE_TEST_SUITE_P(
    Openings, MonitorPlacement,
    testing::Values(
        OpeningCase{{"by Say It"},
                    [](frmPhrase& editor) {
                        editor.findChild<QPlainTextEdit*>("txtSayData")->setPlainText("\\IY \\EH");
                        QTest::mouseClick(editor.findChild<QPushButton*>("bntSayIt"),
                                          Qt::LeftButton);
                    }},
        OpeningCase{
            {"by Ctrl+M"},
            [](frmPhrase& editor) { QTest::keyClick(&editor, Qt::Key_M, Qt::ControlModifier); }}),
    CaseName<OpeningCase>);

} // namespace
