// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "synth/RegisterWriter.h"
#include "synth/SoundPresets.h"
#include "windowkit/ToolWindow.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>

class CaptionedFrame;
class CommandButton;

class ChipLink;
class Dialogs;
class FocusLineEdit;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

// "Quelvox Synth Control": the chip's synthesizer played by hand. Five oscillators with a
// frequency and a volume each, the envelope (frequency, wave type, two envelope switches),
// distortion and master volume, each a slider with a number box; every change is written to
// its chip register at once. The tone tools act on oscillators 1 to 3; named sound presets
// are saved to and loaded from the presets file. Opening and closing leave the chip at rest.
class frmSynthCtrl : public ToolWindow {
    Q_OBJECT
  public:
    frmSynthCtrl(ChipLink& link, Dialogs& dialogs, const std::filesystem::path& presetsFile,
                 QWidget* parent = nullptr);

    // Every way of closing comes here: Done and the close box (Escape does nothing).
    void done(int result) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout();
    void BuildOscillator(int n, QWidget* frame);
    void ConnectHandlers();
    void OnOpening();
    void OnClosing();

    // The register writers; each value goes to one register as one command.
    void WriteRegister(int registerNumber, int value);
    void SendRegisterLevelToQuelvox(int zRegister, int zLevel);
    void SendOscillatorVolumeToQuelvox(int zOscillator, int zVolume);
    void SendOscillatorFrequencyToQuelvox(int zOscillator, int zFrequency);
    void SendEnvelopeControlToQuelvox(std::uint8_t zControlValue);
    [[nodiscard]] std::uint8_t GetEnvelopeControlValue() const;
    void CheckVolumeLimits();
    void SynthShutUp();
    void StopSending();

    // A slider's Change and Scroll run the same handling.
    void OnFrequencySliderChanged(int Index);
    void OnVolumeSliderChanged(int Index);
    void OnLevelSliderChanged(int Index);
    void OnEnvelopeFrequencySliderChanged();
    void OnFrequencyAdjustSliderChanged();
    void OnVolumeAdjustSliderChanged();
    void OnFrequencyAdjustSliderFocused();
    void OnVolumeAdjustSliderFocused();
    void OnFrequencyBoxFocusLost(int Index);
    void OnVolumeBoxFocusLost(int Index);
    void OnLevelBoxFocusLost(int Index);
    void OnEnvelopeFrequencyBoxFocusLost();
    void OnWaveOptionClicked(int Index);
    void OnEnvelopeBoxClicked(int Index);
    void OnHarmoniseClicked();
    void OnRebaseVolumeClicked();    // "Z" beside "Volume Adj"
    void OnRebaseFrequencyClicked(); // "Z" beside "Freq Adj"
    void OnSaveClicked();
    void OnLoadClicked();
    void OnShutUpClicked();
    void OnDoneClicked();

    ChipLink& link_;
    Dialogs& dialogs_;
    SoundPresetsFile presets_;
    RegisterWriter writer_;
    bool unloaded_ = false;
    // What "Freq Adj" and "Volume Adj" scale, oscillators 1 to 3: the values at the last
    // re-base.
    std::array<int, 3> baseFrequencies_{};
    std::array<int, 3> baseVolumes_{};

    std::map<int, CaptionedFrame*>
        oscillatorFrames; // 1 to 5 the oscillators, 6 "Noise Generators", 7 "Mains"
    CaptionedFrame* toneGeneratorsFrame = nullptr;
    CaptionedFrame* toolsFrame = nullptr;
    std::map<int, QLabel*> settingLabels; // 1 to 5 "Frequency:", 0, 6, 7, 8 the mains' captions
    std::map<int, QLabel*> volumeLabels;  // 1 to 5 "Volume:"
    QLabel* volumeAdjustLabel = nullptr;  // "Volume Adj"
    QLabel* soundLabel = nullptr;
    QLabel* harmoniseFrequencyLabel = nullptr; // "H-Freq:"
    QLabel* frequencyAdjustLabel = nullptr;    // "Freq Adj"
    std::map<int, FocusLineEdit*> frequencyBoxes;
    std::map<int, FocusLineEdit*> volumeBoxes;
    std::map<int, FocusLineEdit*> levelBoxes; // 0 distortion, 1 master volume
    FocusLineEdit* envelopeFrequencyBox = nullptr;
    QLineEdit* harmoniseFrequencyBox = nullptr;
    QLineEdit* soundBox = nullptr;
    std::map<int, QSlider*> frequencySliders;
    std::map<int, QSlider*> volumeSliders;
    std::map<int, QSlider*> levelSliders;
    QSlider* envelopeFrequencySlider = nullptr;
    QSlider* frequencyAdjustSlider = nullptr;
    QSlider* volumeAdjustSlider = nullptr;
    std::map<int, QRadioButton*> waveOptions; // 0 "Saw", 1 "Sine", 2 "Triangle", 3 "Square"
    std::map<int, QCheckBox*> envelopeBoxes;  // 0 "One Half Enveloped", 1 "Enveloped"
    QFrame* toolsUpperLine = nullptr;
    QFrame* toolsLowerLine = nullptr;
    CommandButton* harmoniseButton = nullptr;
    CommandButton* rebaseVolumeButton = nullptr;
    CommandButton* rebaseFrequencyButton = nullptr;
    CommandButton* loadButton = nullptr;
    CommandButton* saveButton = nullptr;
    CommandButton* shutUpButton = nullptr;
    CommandButton* doneButton = nullptr;
};
