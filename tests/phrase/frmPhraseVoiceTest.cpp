// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/phrase/PhraseEditorFixture.h"

#include "tests/support/NamedCase.h"
#include "windowkit/ClickableLabel.h"

namespace {

using VoiceTest = PhraseEditorTest;

// The prefix holds one code and its value for each voice setting: 20, 96 for volume, 21, 114 for
// speed, 22, 88 for pitch and 23, 5 for bend.
TEST_F(VoiceTest, OpeningShowsTheDefaults) {
    EXPECT_EQ(Box("txtVolume")->text(), "96");
    EXPECT_EQ(Box("txtSpeed")->text(), "114");
    EXPECT_EQ(Box("txtPitch")->text(), "88");
    EXPECT_EQ(Box("txtBend")->text(), "5");
    EXPECT_EQ(window->GetControlCodes(), DefaultPrefix());
}

// The first string of a case fills the NamedCase base; the members below follow it in order.
// `shown` and `value` are kept apart because the box and the slider can end up different, as with
// 96.2 and 96.
struct LeaveCase : NamedCase {
    const char* box;
    const char* slider;
    const char* typed;
    const char* shown;
    int value;
};

class VoiceBoxTest : public PhraseEditorTest, public testing::WithParamInterface<LeaveCase> {};

// Losing the focus is what applies the text, so the test moves it to the say data instead of
// pressing a key in the box.
TEST_P(VoiceBoxTest, LeavingTheBoxAppliesTheValue) {
    const LeaveCase& c = GetParam();
    Type(Box(c.box), QString::fromUtf8(c.typed));
    SayData()->setFocus(); // leave the box
    EXPECT_EQ(Box(c.box)->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(Slider(c.slider)->value(), c.value);
}

// Numbers beyond a slider's range stop at its end, and halves go to the even neighbour. "abc"
// reads as 0; pitch then moves from 88 to 0 and the box is rewritten. 96.2 rounds to 96, which
// volume already holds, so nothing rewrites the box.
INSTANTIATE_TEST_SUITE_P(
    FocusLoss, VoiceBoxTest,
    testing::Values(
        LeaveCase{"volume above its maximum", "txtVolume", "scVolume", "200", "127", 127},
        LeaveCase{"pitch above its maximum", "txtPitch", "scPitch", "300", "255", 255},
        LeaveCase{"bend above its maximum", "txtBend", "scBend", "16", "15", 15},
        LeaveCase{"speed below zero", "txtSpeed", "scSpeed", "-5", "0", 0},
        LeaveCase{"half rounds down to even", "txtVolume", "scVolume", "12.5", "12", 12},
        LeaveCase{"half rounds up to even", "txtVolume", "scVolume", "13.5", "14", 14},
        LeaveCase{"no number", "txtPitch", "scPitch", "abc", "0", 0},
        // no change of value: the box keeps what was typed
        LeaveCase{"unchanged value keeps the typed text", "txtVolume", "scVolume", "96.2", "96.2",
                  96}),
    CaseName<LeaveCase>);

// "none" reads as 0, the value the slider already has, so no change follows to replace the text.
TEST_F(VoiceTest, TextWithoutNumberOnASliderAtZeroStaysAsTyped) {
    Slider("scBend")->setValue(0);
    Type(Box("txtBend"), QStringLiteral("none"));
    SayData()->setFocus();
    EXPECT_EQ(Slider("scBend")->value(), 0);
    EXPECT_EQ(Box("txtBend")->text(), "none");
}

TEST_F(VoiceTest, SliderMovesShowInTheBox) {
    Slider("scSpeed")->setValue(77);
    EXPECT_EQ(Box("txtSpeed")->text(), "77");
    // Keys move the slider as the user does.
    Slider("scSpeed")->setFocus();
    QTest::keyClick(Slider("scSpeed"), Qt::Key_Right);
    EXPECT_EQ(Slider("scSpeed")->value(), 78);
    EXPECT_EQ(Box("txtSpeed")->text(), "78");
    EXPECT_EQ(window->GetControlCodes(), Codes({20, 96, 21, 78, 22, 88, 23, 5}));
}

// Each slider is first moved off its default, so one that SetDefaults missed would show in the
// prefix.
TEST_F(VoiceTest, SetDefaultsPutsTheSlidersBack) {
    Slider("scVolume")->setValue(1);
    Slider("scSpeed")->setValue(2);
    Slider("scPitch")->setValue(3);
    Slider("scBend")->setValue(4);
    window->SetDefaults();
    EXPECT_EQ(window->GetControlCodes(), DefaultPrefix());
    EXPECT_EQ(Box("txtPitch")->text(), "88");
}

// The label has to write 255, not 300: the typed value is cut to the slider's range before it is
// composed into the say data.
TEST_F(VoiceTest, PitchLabelDoubleClickAppliesTheTypedValueFirst) {
    Type(Box("txtPitch"), QStringLiteral("300"));
    DoubleClick(Find<ClickableLabel>(QStringLiteral("lblPitch")));
    EXPECT_EQ(Box("txtPitch")->text(), "255");
    EXPECT_EQ(Slider("scPitch")->value(), 255);
    EXPECT_EQ(SayData()->toPlainText(), "\\PITCH \\255 ");
    EXPECT_TRUE(NothingReceived()); // composing sends nothing
}

// Each setting ends with a blank, so the next one can be written straight after it.
TEST_F(VoiceTest, LabelDoubleClicksWriteEachSetting) {
    DoubleClick(Find<ClickableLabel>(QStringLiteral("lblVolume")));
    DoubleClick(Find<ClickableLabel>(QStringLiteral("lblSpeed")));
    DoubleClick(Find<ClickableLabel>(QStringLiteral("lblBend")));
    EXPECT_EQ(SayData()->toPlainText(), "\\VOLUME \\96 \\SPEED \\114 \\BEND \\5 ");
}

TEST_F(VoiceTest, PrefixBoxesChooseWhereThePrefixGoes) {
    QCheckBox* sounds = SoundsPrefixBox();
    QCheckBox* sayData = SayDataPrefixBox();
    // A click anywhere on the wrapped caption toggles the box.
    QTest::mouseClick(sounds, Qt::LeftButton, {},
                      QPoint(sounds->width() - 10, sounds->height() - 4));
    EXPECT_FALSE(sounds->isChecked());
    EXPECT_TRUE(sayData->isChecked());
    // With the sounds box off, a cell sends its bare code, while Say It still sends eight prefix
    // codes and then 128, nine in all.
    ClickCell(0);
    EXPECT_EQ(Received(1), Codes({128}));
    SetSayData(QStringLiteral("\\IY"), 0);
    Click(Button("bntSayIt"));
    EXPECT_EQ(Received(9), DefaultPrefix() + Codes({128}));
    // The prefix always has its eight codes.
    EXPECT_EQ(window->GetControlCodes().size(), 8u);
}

} // namespace
