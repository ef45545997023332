#pragma once

#include "platform/IndexedName.h"
#include "synth/frmSynthCtrl.h"
#include "tests/support/WindowOnPty.h"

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
class SynthWindowTest : public WindowOnPty<FrmSynthCtrl> {
  protected:
    void SetUp() override { Open(); }

    void Open() {
        window = std::make_unique<FrmSynthCtrl>(chip.link, dialogs, folder / "QVSounds.txt");
        Show();
    }

    // Marks what has been sent so far; Heard() then tells what came after. A send is complete
    // in the port's record when it returns; the chip has heard it once every character
    // written has arrived at the far end.
    void Settle() {
        ASSERT_TRUE(AllArrived());
        mark_ = chip.pty.Count();
    }
    // What the chip heard since the last Settle (since the window opened, without one).
    std::vector<ChipEvent> Heard() { return DecodeChipStream(HeardBytes()); }
    std::string HeardBytes() {
        EXPECT_TRUE(AllArrived());
        return chip.pty.Bytes().substr(mark_);
    }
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
