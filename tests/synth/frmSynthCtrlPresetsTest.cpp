// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/SoundPresets.h"
#include "tests/support/NamedCase.h"
#include "tests/synth/SynthWindowFixture.h"

#include <vector>

namespace {

using Events = std::vector<ChipEvent>;
using SynthPresets = SynthWindowTest;

// The exact text Save produces for frequency 440 and volume 20 on oscillator 1: all ten keys are
// written, zeros included, frequency before volume for each oscillator.
const std::string BellFile = "[Bell]\nFreq1=440\nVol1=20\nFreq2=0\nVol2=0\nFreq3=0\nVol3=0\n"
                             "Freq4=0\nVol4=0\nFreq5=0\nVol5=0\n";

TEST_F(SynthPresets, SaveThenLoadBringsBackOnlyWhatMoved) {
    FreqSlider(1)->setValue(440);
    VolSlider(1)->setValue(20);
    Box("txtSound")->setText("Bell");
    Settle();
    Click(Button("btnSave"));
    EXPECT_EQ(folder.Read("QVSounds.txt"), BellFile);
    // Saving only reads the sliders. The writes that set them up were already taken away by
    // Settle, so nothing may be heard here.
    EXPECT_EQ(Heard(), Events{});
    FreqSlider(1)->setValue(100);
    Settle();
    Click(Button("btnLoad"));
    EXPECT_EQ(FreqSlider(1)->value(), 440);
    EXPECT_EQ(FreqBox(1)->text(), "440");
    // Volume 1 still stood at 20, and a slider set to the value it has sends no change signal, so
    // only the frequency is written.
    EXPECT_EQ(Heard(), (Events{Reg(1, 440)}));
}

TEST_F(SynthPresets, LoadWritesInTheOrderFrequencyThenVolumeOfEachOscillator) {
    // The keys are out of order on purpose, to show that the writes follow the oscillators and not
    // the file. Blanks around 12 are dropped, the empty "Vol2=" counts as 0, and the absent keys
    // leave their sliders at 0. The name typed below differs from the section's in case and still
    // finds it.
    folder.Write("QVSounds.txt", "[Chord]\nVol3=7\nFreq3=  12  \nFreq1=440\nVol5=31\nVol2=\n");
    VolSlider(2)->setValue(4);
    Box("txtSound")->setText("chord");
    Settle();
    Click(Button("btnLoad"));
    EXPECT_EQ(Heard(), (Events{Reg(1, 440), Reg(12, 0), Reg(3, 12), Reg(13, 7), Reg(15, 31)}));
    EXPECT_EQ(VolBox(5)->text(), "31");
}

TEST_F(SynthPresets, AnUnknownNameSilencesAllFive) {
    folder.Write("QVSounds.txt", BellFile);
    FreqSlider(2)->setValue(300);
    VolSlider(4)->setValue(9);
    Box("txtSound")->setText("Gong");
    Settle();
    Click(Button("btnLoad"));
    // Only the two sliders that were away from 0 cause a write: frequency 2 in register 2 and
    // volume 4 in register 10 + 4 = 14.
    EXPECT_EQ(Heard(), (Events{Reg(2, 0), Reg(14, 0)}));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(FreqSlider(n)->value(), 0);
        EXPECT_EQ(VolSlider(n)->value(), 0);
    }
}

TEST_F(SynthPresets, SavingTwiceKeepsOneSectionWithTheSecondValues) {
    Box("txtSound")->setText("Bell");
    FreqSlider(1)->setValue(440);
    VolSlider(1)->setValue(20);
    Click(Button("btnSave"));
    FreqSlider(1)->setValue(880);
    Click(Button("btnSave"));
    EXPECT_EQ(folder.Read("QVSounds.txt"), "[Bell]\nFreq1=880\nVol1=20\nFreq2=0\nVol2=0\nFreq3=0\n"
                                           "Vol3=0\nFreq4=0\nVol4=0\nFreq5=0\nVol5=0\n");
}

struct RefusedName : NamedCase {
    const char* name;
    std::string message;
};

class SynthPresetName : public SynthWindowTest, public testing::WithParamInterface<RefusedName> {};

TEST_P(SynthPresetName, IsRefusedWithAMessageAndNothingWritten) {
    Box("txtSound")->setText(QString::fromUtf8(GetParam().name));
    // The answer has to be ready before the click, because Save asks its question while the click
    // is being handled.
    dialogs.Answer(DialogAnswer::OK);
    Click(Button("btnSave"));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0],
              (ScriptedDialogs::Question{GetParam().message, "Tellomat", DialogButtons::OK}));
    EXPECT_FALSE(folder.Exists("QVSounds.txt"));
}

// A name of blanks alone is treated like an empty one. A "]" is refused because it is the
// character that ends a section's header in the file.
INSTANTIATE_TEST_SUITE_P(
    Table, SynthPresetName,
    testing::Values(
        RefusedName{"empty", "", "Type a name for the sound into the Sound: box first."},
        RefusedName{"blanks", "   ", "Type a name for the sound into the Sound: box first."},
        RefusedName{"bracket", "Bell]", "A sound's name cannot hold a line break or \"]\"."}),
    CaseName<RefusedName>);

TEST_F(SynthPresets, ASaveThatFailsSaysSo) {
    // The old window goes first. In a plain assignment the new one would be built while the old
    // one still lived, with both on chip.link. The folder "gone" is not created, which makes the
    // save fail.
    window.reset();
    window = std::make_unique<frmSynthCtrl>(chip.link, dialogs, folder / "gone" / "QVSounds.txt");
    Box("txtSound")->setText("Bell");
    dialogs.Answer(DialogAnswer::OK);
    Click(Button("btnSave"));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, PresetNotSavedMessage(folder / "gone" / "QVSounds.txt"));
    EXPECT_EQ(dialogs.asked[0].title, "Tellomat");
}

} // namespace
