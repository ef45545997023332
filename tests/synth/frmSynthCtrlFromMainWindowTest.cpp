// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/frmSynthCtrl.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/ModalWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using SynthFromMainWindow = MainWindowFixture;

TEST_F(SynthFromMainWindow, SynthControlOpensTheWindowOnTheProgramsPresetsFile) {
    Start();
    PseudoTerminal pty;
    PortBox()->setText(QString::fromStdString(pty.SlaveName()));
    QPushButton* button = Control<QPushButton>("btnSynth");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());

    // The window writes the opening registers before it shows.
    WithModalWindow<frmSynthCtrl>(button, window.get(), [](frmSynthCtrl& synth) {
        synth.findChild<QLineEdit*>(QStringLiteral("txtSound"))->setText("Bell");
        QTest::mouseClick(synth.findChild<QPushButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
        QTest::mouseClick(synth.findChild<QPushButton*>(QStringLiteral("btnDone")), Qt::LeftButton);
    });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_NE(folder.Read("QVSounds.txt").find("[Bell]\nFreq1=0\n"), std::string::npos);
    // The window wrote through the main window's link: the opening stop string first.
    ASSERT_TRUE(pty.WaitForBytes(4));
    EXPECT_EQ(pty.Bytes().substr(0, 4), "\\0RX");
}

} // namespace
