#include "synth/frmSynthCtrl.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/link/PseudoTerminal.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

using SynthFromMainWindow = MainWindowFixture;

TEST_F(SynthFromMainWindow, SynthControlOpensTheWindowOnTheProgramsPresetsFile) {
    Start();
    PseudoTerminal pty;
    PortBox()->setText(QString::fromStdString(pty.SlaveName()));
    QPushButton* button = Control<QPushButton>("btnSynth");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());

    // The window writes the opening registers before it shows; it is looked for until then.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* synth = qobject_cast<FrmSynthCtrl*>(QApplication::activeModalWidget());
        if (!synth)
            return;
        poll.stop();
        seen = true;
        EXPECT_EQ(synth->parentWidget(), window.get());
        synth->findChild<QLineEdit*>(QStringLiteral("txtSound"))->setText("Bell");
        QTest::mouseClick(synth->findChild<QPushButton*>(QStringLiteral("btnSave")),
                          Qt::LeftButton);
        QTest::mouseClick(synth->findChild<QPushButton*>(QStringLiteral("btnDone")),
                          Qt::LeftButton);
    });
    poll.start(1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_NE(folder.Read("QVSounds.txt").find("[Bell]\nFreq1=0\n"), std::string::npos);
    // The window wrote through the main window's link: the opening stop string first.
    ASSERT_TRUE(pty.WaitForBytes(4));
    EXPECT_EQ(pty.Bytes().substr(0, 4), "\\0RX");
}

} // namespace
