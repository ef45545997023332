// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "synth/frmSynthCtrl.h"
#include "tests/support/WindowOnPty.h"
#include "windowkit/IndexedName.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

// The synth window opened on a real chip link to a pseudo-terminal, its presets file in a
// temporary folder, the dialogs answered by the test. What the chip heard is read back as
// decoded events: Heard() after Settle() holds what the window sent since.
class SynthWindowTest : public WindowOnPty<frmSynthCtrl> {
  protected:
    void SetUp() override { Open(); }

    void Open() {
        window = std::make_unique<frmSynthCtrl>(chip.link, dialogs, folder / "QVSounds.txt");
        Show();
    }

    // Marks what has been sent so far; Heard() then tells what came after. Both wait until
    // the window has nothing more to write and the chip has received it all.
    void Settle() {
        ASSERT_TRUE(AllWritten());
        ASSERT_TRUE(AllArrived());
        mark_ = chip.pty.Count();
    }
    // What the chip heard since the last Settle (since the window opened, without one).
    std::vector<ChipEvent> Heard() { return DecodeChipStream(HeardBytes()); }
    std::string HeardBytes() {
        EXPECT_TRUE(AllWritten());
        EXPECT_TRUE(AllArrived());
        return chip.pty.Bytes().substr(mark_);
    }
    // Runs the event loop until the window's writes are all handed to the port. The window
    // sends a register write when it hears that the one before has ended: once the link has
    // nothing left, its report of that end is already posted, so a marker posted then runs
    // after it. A write started from the report may be handed over whole at once, leaving the
    // link idle again, so the quiet holds only when the port was given nothing meanwhile.
    bool AllWritten() {
        for (;;) {
            if (!chip.WaitUntilSent())
                return false;
            const std::size_t written = chip.port->writes.size();
            bool turned = false;
            QMetaObject::invokeMethod(
                qApp, [&turned] { turned = true; }, Qt::QueuedConnection);
            if (!PseudoTerminal::WaitUntil([&turned] { return turned; }))
                return false;
            if (!chip.link.Sending() && chip.port->writes.size() == written)
                return true;
        }
    }
    // Every character the link handed to the port has arrived at the chip's end.
    bool AllArrived() {
        return PseudoTerminal::WaitUntil(
            [this] { return chip.pty.Count() == chip.port->writes.size(); });
    }

    template <class Name> QSlider* Slider(const Name& name) const { return Find<QSlider>(name); }
    QSlider* FreqSlider(int n) const { return Slider(IndexedName("scFreq", n)); }
    QSlider* VolSlider(int n) const { return Slider(IndexedName("scVol", n)); }
    template <class Name> QLineEdit* Box(const Name& name) const { return Find<QLineEdit>(name); }
    QLineEdit* FreqBox(int n) const { return Box(IndexedName("txtFreq", n)); }
    QLineEdit* VolBox(int n) const { return Box(IndexedName("txtVol", n)); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    QRadioButton* Option(int index) const {
        return Find<QRadioButton>(IndexedName("Option1", index));
    }
    QCheckBox* Check(int index) const { return Find<QCheckBox>(IndexedName("Check2", index)); }

    // Types into a box as the user does and leaves it with Tab.
    void TypeAndLeave(QLineEdit* box, const QString& text) const {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    void SetFrequencies(int f1, int f2, int f3) const {
        FreqSlider(1)->setValue(f1);
        FreqSlider(2)->setValue(f2);
        FreqSlider(3)->setValue(f3);
    }

  private:
    std::size_t mark_ = 0;
};

inline ChipEvent Reg(int number, int value) {
    return ChipEvent::Register(number, value);
}
