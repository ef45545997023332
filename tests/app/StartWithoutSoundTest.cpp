// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start loads nothing of sound: the sound module and libpulse come with the
// virtual chip's first send. Alone in its executable, so that no other test has loaded them
// in the same process before.
#include "app/ProgramWindows.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "virtualchip/ChipPort.h"
#include "virtualchip/ChipSoundOutput.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// The files mapped into this process, one a line.
QString MappedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

TEST(StartWithoutSound, SoundIsLoadedByTheFirstSendToTheVirtualChipNotAtStart) {
    TempFolder folder;
    ScriptedDialogs dialogs;
    ProgramWindows windows(ProgramFilesIn(folder.Path()), dialogs, {.VirtualChip = true});
    windows.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Main()));
    // Start-up is over once the monitor has been built, hidden, after the first paint.
    QTimer tick;
    tick.start(1);
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return windows.MonitorBuilt(); }, seconds(20)));
    ASSERT_FALSE(MappedFiles().isEmpty());
    EXPECT_FALSE(MappedFiles().contains(QStringLiteral("libtellomat_sound_output")));
    EXPECT_FALSE(MappedFiles().contains(QStringLiteral("libpulse.so")));

    QTest::mouseClick(windows.Main().findChild<QPushButton*>(QStringLiteral("cmdTestSerialPort")),
                      Qt::LeftButton);
    ASSERT_NE(windows.Port().Chip(), nullptr);
    ASSERT_NE(windows.Monitor().Sound(), nullptr);
    EXPECT_TRUE(windows.Monitor().Sound()->SoundOn());
    EXPECT_TRUE(MappedFiles().contains(QStringLiteral("libtellomat_sound_output")));
    EXPECT_TRUE(MappedFiles().contains(QStringLiteral("libpulse.so")));
    windows.Main().close();
}

} // namespace
