// SPDX-License-Identifier: GPL-3.0-or-later
// The synth window's controls and where they stand, in twips; the handlers are in
// frmSynthCtrl.cpp.
#include "synth/frmSynthCtrl.h"

#include "chipfacts/SynthRegisterMap.h"
#include "windowkit/IndexedName.h"
#include "windowkit/WindowControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <string>

namespace {

// Builds the synth window's controls from fixed coordinates and stores a pointer to each in the
// class's members, which are null or empty until then. BuildLayout works from the top band to the
// bottom one, making each frame before the controls that stand in it, and calls BuildOscillator
// once for each of the five oscillator frames. Positions count from the corner of the enclosing
// frame, not of the window. The map keys are the oscillator or control numbers that the handlers
// receive as Index, so they must agree with the header's list.
constexpr int ClientWidth = 9375;
// The height must hold the whole stack: the noise frame ends at 4620 + 2775 = 7395, and the bottom
// row's buttons at 7440 + 375 = 7815, which leaves 45 below them.
constexpr int ClientHeight = 7860;
constexpr int LabelHeight = 255;
constexpr int BoxWidth = 675;
constexpr int BoxHeight = 285;
constexpr int SliderHeight = 255;
constexpr Qt::Alignment LabelAlignment = Qt::AlignLeft | Qt::AlignTop;

} // namespace

// Must run before anything uses a control pointer, and once only, since a second run would make a
// second set of controls and overwrite the pointers to the first. It connects no signals.
void frmSynthCtrl::BuildLayout() {
    SetFixedClientSize(ClientWidth, ClientHeight);
    constexpr FrameCaption Bold = FrameCaption::Bold;

    // Before the opening shut-up every slider stands at 1 and the adjust sliders at 100, so
    // that the shut-up moves each one to its rest value and so writes every register.
    oscillatorFrames[7] = MakeFrame(this, "FrameOsc(7)", "Mains", {60, 60, 9255, 1095}, Bold);
    QWidget* mains = oscillatorFrames[7];
    settingLabels[7] = MakeLabel(mains, "lbl1(7)", "Master Volume:", {120, 300, 1575, LabelHeight},
                                 LabelAlignment);
    // The level keys don't follow the order on screen: 1 is the master volume up here, 0 the
    // distortion in the noise frame. Box and slider must share a key.
    levelBoxes[1] = MakeTextBox(mains, "txtLevel(1)", "", {1740, 300, BoxWidth, BoxHeight});
    levelSliders[1] =
        MakeSlider(mains, "scLevel(1)", HighestMasterVolume, 1, {2460, 300, 4335, SliderHeight});
    settingLabels[0] = MakeLabel(
        mains, "lbl1(0)", "Envelope Frequency:", {120, 660, 1575, LabelHeight}, LabelAlignment);
    envelopeFrequencyBox = MakeTextBox(mains, "txtEnvFreq", "", {1740, 660, BoxWidth, BoxHeight});
    envelopeFrequencySlider = MakeSlider(mains, "scEnvolopeFreq", HighestEnvelopeFrequency, 1,
                                         {2460, 660, 4335, SliderHeight});
    settingLabels[8] = MakeLabel(mains, "lbl1(8)", "Envelope Type:", {7200, 240, 1935, LabelHeight},
                                 LabelAlignment);
    // Saw and Sine in the left column, Triangle and Square in the right; the four exclude
    // each other and start with none selected.
    waveOptions[0] = MakeOption(mains, "Option1(0)", "Sa&w", {7080, 540, 1020, 255});
    waveOptions[1] = MakeOption(mains, "Option1(1)", "S&ine", {7080, 780, 1020, 255});
    waveOptions[2] = MakeOption(mains, "Option1(2)", "&Triangle", {8100, 540, 1095, 255});
    waveOptions[3] = MakeOption(mains, "Option1(3)", "S&quare", {8100, 780, 1095, 255});

    toneGeneratorsFrame =
        MakeFrame(this, "Frame1", "Tone Generators", {60, 1200, 9255, 3375}, Bold);
    envelopeBoxes[1] =
        MakeCheckBox(toneGeneratorsFrame, "Check2(1)", "&Enveloped", {780, 360, 1155, 255});

    // Stands inside the tone frame, left of its oscillators, and ends level with the third one:
    // 660 + 2595 = 2280 + 975 = 3255.
    toolsFrame = MakeFrame(toneGeneratorsFrame, "Frame2", "Tools", {120, 660, 1755, 2595}, Bold);
    harmoniseButton = MakeButton(toolsFrame, "Command1", "Ha&rmonise", {240, 300, 1275, 255});
    harmoniseFrequencyLabel =
        MakeLabel(toolsFrame, "Label4", "H-Freq:", {300, 720, 555, LabelHeight}, LabelAlignment);
    harmoniseFrequencyBox = MakeTextBox(toolsFrame, "txtHFreq", "110", {900, 660, 615, 285});
    // The length 1755 is the tools frame's full width, so the two must change together.
    toolsUpperLine = MakeLine(toolsFrame, "Line1", 1020, 1755);
    frequencyAdjustLabel =
        MakeLabel(toolsFrame, "Label5", "Freq Adj", {420, 1200, 975, LabelHeight}, LabelAlignment);
    rebaseFrequencyButton = MakeButton(toolsFrame, "Command3", "&Z", {1440, 1200, 255, 255});
    frequencyAdjustSlider =
        MakeSlider(toolsFrame, "scFreqAdjTone", 200, 100, {60, 1500, 1635, 255});
    toolsLowerLine = MakeLine(toolsFrame, "Line2", 1800, 1755);
    volumeAdjustLabel = MakeLabel(toolsFrame, "Label2", "Volume Adj", {420, 1980, 975, LabelHeight},
                                  LabelAlignment);
    // The second "Z" can have no access key of its own: the first has its only letter.
    rebaseVolumeButton = MakeButton(toolsFrame, "Command2", "Z", {1440, 1980, 255, 255});
    volumeAdjustSlider = MakeSlider(toolsFrame, "scVolAdjTone", 200, 100, {60, 2280, 1635, 255});
    // A wheel turned over a tool gives it the focus first, so that it re-bases before it
    // scales anything.
    frequencyAdjustSlider->setFocusPolicy(Qt::WheelFocus);
    volumeAdjustSlider->setFocusPolicy(Qt::WheelFocus);

    // Each frame is 975 high and the tops are 1020 apart, which leaves a gap of 45. Oscillator n
    // takes entry n - 1, so 3 stands at 2280.
    const int toneTops[] = {240, 1260, 2280};
    for (int n = 1; n <= 3; ++n) {
        // The joined caption is a temporary string that lives until the end of this statement, so
        // its pointer is good for this call only.
        oscillatorFrames[n] = MakeFrame(toneGeneratorsFrame, IndexedName("FrameOsc", n).c_str(),
                                        ("Oscillator #" + std::to_string(n)).c_str(),
                                        {1980, toneTops[n - 1], 7095, 975}, Bold);
        BuildOscillator(n, oscillatorFrames[n]);
    }

    oscillatorFrames[6] =
        MakeFrame(this, "FrameOsc(6)", "Noise Generators", {60, 4620, 9255, 2775}, Bold);
    QWidget* noise = oscillatorFrames[6];
    settingLabels[6] =
        MakeLabel(noise, "lbl1(6)", "Distortion:", {2100, 300, 855, LabelHeight}, LabelAlignment);
    levelBoxes[0] = MakeTextBox(noise, "txtLevel(0)", "", {3000, 300, BoxWidth, BoxHeight});
    levelSliders[0] =
        MakeSlider(noise, "scLevel(0)", HighestDistortion, 1, {3720, 300, 5175, SliderHeight});
    // Taller than the other check box, 375 against 255, to give the wrapped caption room.
    envelopeBoxes[0] =
        MakeWrappingCheckBox(noise, "Check2(0)", "One &Half Enveloped", {180, 420, 1155, 375});
    const int noiseTops[] = {660, 1680};
    // Oscillators 4 and 5 take entries 0 and 1 of the tops, hence n - 4.
    for (int n = 4; n <= 5; ++n) {
        oscillatorFrames[n] = MakeFrame(noise, IndexedName("FrameOsc", n).c_str(),
                                        ("Oscillator #" + std::to_string(n)).c_str(),
                                        {1980, noiseTops[n - 4], 7095, 975}, Bold);
        BuildOscillator(n, oscillatorFrames[n]);
    }

    soundLabel = MakeLabel(this, "Label3", "Sound:", {60, 7500, 1455, LabelHeight},
                           Qt::AlignRight | Qt::AlignTop);
    soundBox = MakeTextBox(this, "txtSound", "", {1560, 7440, 1395, 345});
    loadButton = MakeButton(this, "btnLoad", "&Load", {3060, 7440, 1155, 375});
    saveButton = MakeButton(this, "btnSave", "&Save", {4260, 7440, 1155, 375});
    shutUpButton =
        MakeButton(this, "btnShutUp", "Shut &Up", {6900, 7440, 1155, 375}, "Stop the Quelvox now.");
    doneButton = MakeButton(this, "btnDone", "&Done", {8160, 7440, 1155, 375});
}

// Fills one oscillator's frame, which the caller has already made. All positions are relative to
// that frame, so the same numbers serve all five oscillators, and n alone sets the object names
// and map keys.
void frmSynthCtrl::BuildOscillator(int n, QWidget* frame) {
    settingLabels[n] = MakeLabel(frame, IndexedName("lbl1", n).c_str(),
                                 "Frequency:", {120, 300, 855, LabelHeight}, LabelAlignment);
    frequencyBoxes[n] =
        MakeTextBox(frame, IndexedName("txtFreq", n).c_str(), "", {1020, 300, BoxWidth, BoxHeight});
    // A QSlider signals a change only when its value really changes, so one that started at its
    // rest value would stay silent in the opening shut-up.
    frequencySliders[n] = MakeSlider(frame, IndexedName("scFreq", n).c_str(), HighestFrequency, 1,
                                     {1740, 300, 5175, SliderHeight});
    volumeLabels[n] = MakeLabel(frame, IndexedName("Label1", n).c_str(),
                                "Volume:", {120, 600, 855, LabelHeight}, LabelAlignment);
    volumeBoxes[n] =
        MakeTextBox(frame, IndexedName("txtVol", n).c_str(), "", {1020, 600, BoxWidth, BoxHeight});
    volumeSliders[n] = MakeSlider(frame, IndexedName("scVol", n).c_str(), HighestVolume, 1,
                                  {1740, 600, 5175, SliderHeight});
}
