// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/NamedCase.h"
#include "tests/synth/SynthWindowFixture.h"

#include <QApplication>
#include <QPalette>

#include <ostream>
#include <vector>

namespace {

using Events = std::vector<ChipEvent>;

// The stop string comes first, then the volumes go to 0 before any other register is touched.
// Register 0 is the envelope frequency, 1 to 5 are the oscillators' frequencies, 6 is distortion,
// 7 master volume and 8 the envelope control. The volume of oscillator n is in register 10 + n.
const Events OpeningWrites = {
    ChipEvent::R(), Reg(11, 0), Reg(12, 0), Reg(13, 0), Reg(14, 0),
    Reg(15, 0),     Reg(0, 88), Reg(1, 0),  Reg(2, 0),  Reg(3, 0),
    Reg(4, 0),      Reg(5, 0),  Reg(6, 0),  Reg(7, 96), Reg(8, 0),
};

TEST_F(SynthWindowTest, OpeningWritesEveryRegisterInOrderAndFillsTheBoxes) {
    EXPECT_EQ(Heard(), OpeningWrites);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(FreqBox(n)->text(), "0") << n;
        EXPECT_EQ(VolBox(n)->text(), "0") << n;
        EXPECT_EQ(FreqSlider(n)->value(), 0);
        EXPECT_EQ(VolSlider(n)->value(), 0);
    }
    EXPECT_EQ(Box(IndexedName("txtLevel", 0))->text(), "0");
    EXPECT_EQ(Box(IndexedName("txtLevel", 1))->text(), "96");
    EXPECT_EQ(Box("txtEnvFreq")->text(), "88");
    EXPECT_EQ(Box("txtHFreq")->text(), "110");
    EXPECT_EQ(Box("txtSound")->text(), "");
    // The adjusting sliders run from 0 to 200 and are read as percentages, so 100 in the middle
    // leaves the sound as it is.
    EXPECT_EQ(Slider("scFreqAdjTone")->value(), 100);
    EXPECT_EQ(Slider("scVolAdjTone")->value(), 100);
    EXPECT_TRUE(Option(0)->isChecked());
    EXPECT_FALSE(Check(0)->isChecked());
    EXPECT_FALSE(Check(1)->isChecked());
}

TEST_F(SynthWindowTest, ALaterShutUpWritesOnlyWhatMoved) {
    Settle();
    // Set in one go, faster than the line: the writes after the first wait for it, and the
    // envelope control's newer values take the place of its first.
    VolSlider(4)->setValue(10);
    FreqSlider(2)->setValue(500);
    Option(3)->setChecked(true);
    Check(0)->setChecked(true);
    Check(1)->setChecked(true);
    // The last value is 3 for the option, plus 128 for Check(0), plus 64 for Check(1): 195. The
    // steps on the way, 3 and 131, are not heard.
    EXPECT_EQ(Heard(), (Events{Reg(14, 10), Reg(2, 500), Reg(8, 195)}));
    Settle();
    // Registers that already stood at their resting value get no write this time, unlike at
    // opening, where all of them are written.
    Click(Button("btnShutUp"));
    // The writes wait behind the stop string: "Saw" with both boxes ticked, then each box
    // unticked, reach the chip as the envelope control's last value.
    EXPECT_EQ(Heard(), (Events{ChipEvent::R(), Reg(14, 0), Reg(2, 0), Reg(8, 0)}));
    EXPECT_EQ(VolBox(4)->text(), "0");
    EXPECT_EQ(FreqBox(2)->text(), "0");
}

TEST_F(SynthWindowTest, EnvelopeOptionsAndBoxesWriteTheControlValue) {
    Settle();
    Click(Option(3));
    Click(Check(1));
    // The control's value is the option's index, plus 64 when Check(1) is ticked: 3, then 3 + 64 =
    // 67. Check(0) adds 128 further down, which gives 195.
    EXPECT_EQ(Heard(), (Events{Reg(8, 3), Reg(8, 67)}));
    Settle();
    Click(Option(3)); // already selected: nothing changes
    Click(Check(0));
    EXPECT_EQ(Heard(), (Events{Reg(8, 195)}));
}

TEST_F(SynthWindowTest, EverySliderWritesItsRegisterAndShowsItsValue) {
    Settle();
    Slider("scEnvolopeFreq")->setValue(200);
    Slider(IndexedName("scLevel", 0))->setValue(31);
    Slider(IndexedName("scLevel", 1))->setValue(127);
    FreqSlider(5)->setValue(3999);
    VolSlider(3)->setValue(31);
    FreqSlider(5)->setValue(3999); // unchanged: nothing
    // Five different registers, so no waiting write replaces another and they arrive in the order
    // in which the sliders were first moved.
    EXPECT_EQ(Heard(), (Events{Reg(0, 200), Reg(6, 31), Reg(7, 127), Reg(5, 3999), Reg(13, 31)}));
    EXPECT_EQ(Box("txtEnvFreq")->text(), "200");
    EXPECT_EQ(Box(IndexedName("txtLevel", 0))->text(), "31");
    EXPECT_EQ(Box(IndexedName("txtLevel", 1))->text(), "127");
    EXPECT_EQ(FreqBox(5)->text(), "3999");
    EXPECT_EQ(VolBox(3)->text(), "31");
}

// One row of the number box table: what is typed, what the box shows after it is left, where its
// slider ends and which writes that causes.
struct BoxCase : NamedCase {
    const char* box;
    int sliderBefore; // where the box's slider stands before the typing
    const char* typed;
    const char* shown;
    int sliderAfter;
    Events written;
};

class SynthNumberBox : public SynthWindowTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(SynthNumberBox, LeavingTheBoxAppliesTheRule) {
    const BoxCase& c = GetParam();
    const QString boxName = QString::fromUtf8(c.box);
    QLineEdit* box = Box(boxName);
    // The slider's name comes from the box's by swapping the first three letters: "txtVol(1)"
    // becomes "scVol(1)". The envelope frequency does not fit this pattern and is named outright.
    QSlider* slider = Slider(boxName == "txtEnvFreq" ? QStringLiteral("scEnvolopeFreq")
                                                     : QString(boxName).replace(0, 3, "sc"));
    // Placed before Settle so that the write this causes is not counted among those of the typing.
    slider->setValue(c.sliderBefore);
    Settle();
    TypeAndLeave(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(slider->value(), c.sliderAfter);
    EXPECT_EQ(Heard(), c.written);
}

// Numbers are held to the slider's range, and text that is no number counts as 0. The two rows
// that end at 0 start from 5, since a slider already at 0 would not move and nothing would be
// written. In the last row 440.2 rounds to the 440 already set, so the box keeps the typed text.
INSTANTIATE_TEST_SUITE_P(
    Table, SynthNumberBox,
    testing::Values(
        BoxCase{"5000 into frequency 2", "txtFreq(2)", 0, "5000", "3999", 3999, {Reg(2, 3999)}},
        BoxCase{"200 into master volume", "txtLevel(1)", 96, "200", "127", 127, {Reg(7, 127)}},
        BoxCase{"200 into distortion", "txtLevel(0)", 0, "200", "200", 200, {Reg(6, 200)}},
        BoxCase{"300 into envelope frequency", "txtEnvFreq", 88, "300", "255", 255, {Reg(0, 255)}},
        BoxCase{"minus 5 into a volume", "txtVol(1)", 5, "-5", "0", 0, {Reg(11, 0)}},
        BoxCase{"letters into a volume", "txtVol(4)", 5, "loud", "0", 0, {Reg(14, 0)}},
        BoxCase{"half rounds to even", "txtVol(5)", 0, "12.5", "12", 12, {Reg(15, 12)}},
        BoxCase{
            "the slider's own value writes nothing", "txtFreq(1)", 440, "440.2", "440.2", 440, {}}),
    CaseName<BoxCase>);

struct IndicatorCase : NamedCase {
    int volumes[5];
    QColor colour; // invalid for the button-face colour
};

class SynthVolumeIndicator : public SynthWindowTest,
                             public testing::WithParamInterface<IndicatorCase> {};

TEST_P(SynthVolumeIndicator, ColoursTheFirstThreeBoxes) {
    const IndicatorCase& c = GetParam();
    // Read before any slider moves, as the reference for boxes 4 and 5, whose colour must stay as
    // it was.
    const QColor untouched = VolBox(4)->palette().color(QPalette::Base);
    for (int n = 1; n <= 5; ++n)
        VolSlider(n)->setValue(c.volumes[n - 1]);
    // The plain colour depends on the style in use, so it is taken from the window's palette and
    // not written as a number.
    const QColor expected =
        c.colour.isValid() ? c.colour : window->palette().color(QPalette::Button);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(VolBox(n)->palette().color(QPalette::Base), expected) << n;
    for (int n = 4; n <= 5; ++n)
        EXPECT_EQ(VolBox(n)->palette().color(QPalette::Base), untouched) << n;
}

// Only volumes 1 to 3 are added up. Below 60 the boxes have the button-face colour, from 60 to 63
// they are yellow and from 64 on red. In the last row 31 + 31 = 62 would be yellow if oscillators
// 4 and 5 counted.
INSTANTIATE_TEST_SUITE_P(
    Table, SynthVolumeIndicator,
    testing::Values(IndicatorCase{"sum 59", {20, 20, 19, 0, 0}, QColor()},
                    IndicatorCase{"sum 60", {20, 20, 20, 0, 0}, QColor(255, 255, 0)},
                    IndicatorCase{"sum 63", {21, 21, 21, 0, 0}, QColor(255, 255, 0)},
                    IndicatorCase{"sum 64", {22, 21, 21, 0, 0}, QColor(255, 0, 0)},
                    IndicatorCase{"only 4 and 5 loud", {0, 0, 0, 31, 31}, QColor()}),
    CaseName<IndicatorCase>);

TEST_F(SynthWindowTest, FreqAdjScalesTheFirstThreeFromWhereTheyStoodWhenEntered) {
    SetFrequencies(440, 300, 0);
    FreqSlider(4)->setValue(1000);
    QSlider* adjust = Slider("scFreqAdjTone");
    Settle();
    // The focus must arrive before the value changes, because entering the slider is what records
    // the base frequencies, here 440, 300 and 0.
    adjust->setFocus(Qt::TabFocusReason);
    adjust->setValue(150);
    EXPECT_EQ(Heard(), (Events{Reg(1, 660), Reg(2, 450)}));
    Settle();
    adjust->setValue(200);
    // Twice the recorded 440, not twice the 660 reached in between, which would be 1320. Frequency
    // 3 stays at 0 and writes nothing.
    EXPECT_EQ(Heard(), (Events{Reg(1, 880), Reg(2, 600)}));
    EXPECT_EQ(FreqBox(1)->text(), "880");
    EXPECT_EQ(FreqSlider(4)->value(), 1000);
}

TEST_F(SynthWindowTest, FreqAdjCapsAt3999) {
    SetFrequencies(3000, 0, 0);
    QSlider* adjust = Slider("scFreqAdjTone");
    adjust->setFocus(Qt::TabFocusReason);
    Settle();
    adjust->setValue(200);
    // 3000 at 200 percent would be 6000, which is held to the frequency slider's maximum.
    EXPECT_EQ(Heard(), (Events{Reg(1, 3999)}));
}

TEST_F(SynthWindowTest, VolumeAdjRoundsHalvesToEven) {
    VolSlider(1)->setValue(20);
    VolSlider(2)->setValue(3);
    VolSlider(3)->setValue(1);
    QSlider* adjust = Slider("scVolAdjTone");
    adjust->setFocus(Qt::TabFocusReason);
    Settle();
    adjust->setValue(150);
    // The exact results are 30, 4.5 and 1.5; the halves go to the even neighbours 4 and 2.
    EXPECT_EQ(Heard(), (Events{Reg(11, 30), Reg(12, 4), Reg(13, 2)}));
    Settle();
    adjust->setValue(50);
    // Again from the base 20, 3 and 1: 10, 1.5 and 0.5 give 10, 2 and 0. Scaling the previous 30,
    // 4 and 2 would have given 15, 2 and 1.
    EXPECT_EQ(Heard(), (Events{Reg(11, 10), Reg(12, 2), Reg(13, 0)}));
}

TEST_F(SynthWindowTest, ZTakesThePresentSoundAsTheNewBase) {
    SetFrequencies(440, 300, 0);
    QSlider* adjust = Slider("scFreqAdjTone");
    adjust->setFocus(Qt::TabFocusReason);
    adjust->setValue(150);
    Settle();
    Click(Button("Command3"));
    EXPECT_EQ(adjust->value(), 100);
    // Putting the slider back to 100 must not scale the sound again, so the frequencies stay at
    // 660 and 450 without a write.
    EXPECT_EQ(Heard(), Events{});
    adjust->setFocus(Qt::TabFocusReason);
    adjust->setValue(50);
    // Half of the new base 660 and 450. The old base would have given 220 and 150.
    EXPECT_EQ(Heard(), (Events{Reg(1, 330), Reg(2, 225)}));
}

TEST_F(SynthWindowTest, ClickingIntoTheToolReBasesBeforeItScales) {
    SetFrequencies(440, 0, 0);
    QSlider* adjust = Slider("scFreqAdjTone");
    adjust->setFocus(Qt::TabFocusReason);
    adjust->setValue(200); // 880
    // The focus has to leave the slider first, or setting it again below would be no entry and
    // cause no focus event.
    Button("btnDone")->setFocus(Qt::TabFocusReason);
    FreqSlider(1)->setValue(100);
    Settle();
    // Back into the tool: it re-bases on 100 and returns to the centre without a write.
    adjust->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(adjust->value(), 100);
    adjust->setValue(150);
    // 150 percent of the new base 100; the old base of 440 would have given 660.
    EXPECT_EQ(Heard(), (Events{Reg(1, 150)}));
}

TEST_F(SynthWindowTest, HarmoniseMovesTheFirstThreeToMultiplesOfH) {
    SetFrequencies(300, 1000, 55);
    FreqSlider(4)->setValue(301);
    Settle();
    Click(Button("Command1"));
    // With H at its opening value of 110, 300 is nearest to 3 x 110 and 1000 to 9 x 110. 55 lies
    // exactly halfway and goes up to 110, whereas the adjusting sliders' rounding to even would
    // give 0.
    EXPECT_EQ(Heard(), (Events{Reg(1, 330), Reg(2, 990), Reg(3, 110)}));
    EXPECT_EQ(FreqSlider(4)->value(), 301);
    SetFrequencies(54, 990, 110);
    Settle();
    Click(Button("Command1"));
    // 54 is just below half of 110 and drops to 0. The other two are already multiples, so they
    // are not written.
    EXPECT_EQ(Heard(), (Events{Reg(1, 0)}));
}

struct HarmoniseCase : NamedCase {
    const char* hFreq;
};

class SynthHarmoniseWithoutBase : public SynthWindowTest,
                                  public testing::WithParamInterface<HarmoniseCase> {};

// Without a positive number for H there are no multiples to move to, so the click leaves the
// sliders alone. The whole text must be a number: "110x" is not read as 110.
TEST_P(SynthHarmoniseWithoutBase, DoesNothing) {
    SetFrequencies(300, 1000, 55);
    Box("txtHFreq")->setText(QString::fromUtf8(GetParam().hFreq));
    Settle();
    Click(Button("Command1"));
    EXPECT_EQ(Heard(), Events{});
    EXPECT_EQ(FreqSlider(1)->value(), 300);
}

INSTANTIATE_TEST_SUITE_P(Table, SynthHarmoniseWithoutBase,
                         testing::Values(HarmoniseCase{"empty", ""},
                                         HarmoniseCase{"letters", "abc"},
                                         HarmoniseCase{"letters after", "110x"},
                                         HarmoniseCase{"zero", "0"},
                                         HarmoniseCase{"negative", "-110"}),
                         CaseName<HarmoniseCase>);

TEST_F(SynthWindowTest, DoneStopsShutsUpAndLeavesTheEnvelopeOff) {
    FreqSlider(1)->setValue(440);
    Option(2)->setChecked(true);
    Settle();
    Click(Button("btnDone"));
    EXPECT_FALSE(window->isVisible());
    // The opener destroys the window once it has closed: the way to rest still goes out. The
    // shut-up's write of "Saw" and the envelope switched off wait together behind the stop
    // string, as one write of the last value.
    window.reset();
    EXPECT_EQ(Heard(), (Events{ChipEvent::R(), Reg(1, 0), Reg(8, 0)}));
}

TEST_F(SynthWindowTest, TheCloseBoxDoesTheSame) {
    VolSlider(2)->setValue(9);
    Settle();
    window->close();
    EXPECT_FALSE(window->isVisible());
    // Register 8 is written although the envelope was not touched in this test: closing switches
    // it off in any case, which a plain Shut Up does not do.
    EXPECT_EQ(Heard(), (Events{ChipEvent::R(), Reg(12, 0), Reg(8, 0)}));
}

TEST_F(SynthWindowTest, EscapeNeitherClosesNorSilences) {
    FreqSlider(1)->setValue(440);
    Settle();
    // The key goes to a box inside the window, as it would while the user is typing there, and the
    // tone at 440 must carry on.
    QTest::keyClick(FreqBox(1), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Heard(), Events{});
}

TEST_F(SynthWindowTest, ABoxLeftByClosingWritesNothingAfterTheRest) {
    Settle();
    // The box still has the focus and an unapplied 440 when the window closes. Applying it as the
    // focus leaves would send Reg(1, 440) after the chip was put to rest. Destroying the window
    // before listening covers writes made that late as well.
    FreqBox(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(FreqBox(1), "440");
    window->close();
    window.reset();
    EXPECT_EQ(Heard(), (Events{ChipEvent::R(), Reg(8, 0)}));
}

TEST_F(SynthWindowTest, ShutUpButtonTooltip) {
    EXPECT_EQ(Button("btnShutUp")->toolTip(), "Stop the Quelvox now.");
}

} // namespace
