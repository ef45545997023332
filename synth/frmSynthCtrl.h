// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ToolWindow.h"
#include "synth/RegisterWriter.h"
#include "synth/SoundPresets.h"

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
class FrmSynthCtrl : public ToolWindow {
    Q_OBJECT
  public:
    FrmSynthCtrl(ChipLink& link, Dialogs& dialogs, const std::filesystem::path& presetsFile,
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
    void Form_Load();
    void Form_Unload();

    // The register writers; each value goes to one register as one command.
    void WriteRegister(int registerNumber, int value);
    void SendRegisterLevelToQuelvox(int zRegister, int zLevel);
    void SendOscillatorVolumeToQuelvox(int zOscillator, int zVolume);
    void SendOscillatorFrequencyToQuelvox(int zOscillator, int zFrequency);
    void SendEnvolopeControlToQuelvox(std::uint8_t zControlValue);
    [[nodiscard]] std::uint8_t GetEnvolopeCtrlValue() const;
    void CheckVolumeLimits();
    void SynthShutUp();
    void StopSending();

    // A slider's Change and Scroll run the same handling.
    void scFreq_Change(int Index);
    void scVol_Change(int Index);
    void scLevel_Change(int Index);
    void scEnvolopeFreq_Change();
    void scFreqAdjTone_Change();
    void scVolAdjTone_Change();
    void scFreqAdjTone_GotFocus();
    void scVolAdjTone_GotFocus();
    void txtFreq_LostFocus(int Index);
    void txtVol_LostFocus(int Index);
    void txtLevel_LostFocus(int Index);
    void txtEnvFreq_LostFocus();
    void Option1_Click(int Index);
    void Check2_Click(int Index);
    void Command1_Click(); // Harmonise
    void Command2_Click(); // "Z" beside "Volume Adj"
    void Command3_Click(); // "Z" beside "Freq Adj"
    void btnSave_Click();
    void btnLoad_Click();
    void btnShutUp_Click();
    void btnDone_Click();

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
        FrameOsc;                     // 1 to 5 the oscillators, 6 "Noise Generators", 7 "Mains"
    CaptionedFrame* Frame1 = nullptr; // "Tone Generators"
    CaptionedFrame* Frame2 = nullptr; // "Tools"
    std::map<int, QLabel*> lbl1;      // 1 to 5 "Frequency:", 0, 6, 7, 8 the mains' captions
    std::map<int, QLabel*> Label1;    // 1 to 5 "Volume:"
    QLabel* Label2 = nullptr;         // "Volume Adj"
    QLabel* Label3 = nullptr;         // "Sound:"
    QLabel* Label4 = nullptr;         // "H-Freq:"
    QLabel* Label5 = nullptr;         // "Freq Adj"
    std::map<int, FocusLineEdit*> txtFreq;
    std::map<int, FocusLineEdit*> txtVol;
    std::map<int, FocusLineEdit*> txtLevel; // 0 distortion, 1 master volume
    FocusLineEdit* txtEnvFreq = nullptr;
    QLineEdit* txtHFreq = nullptr;
    QLineEdit* txtSound = nullptr;
    std::map<int, QSlider*> scFreq;
    std::map<int, QSlider*> scVol;
    std::map<int, QSlider*> scLevel;
    QSlider* scEnvolopeFreq = nullptr;
    QSlider* scFreqAdjTone = nullptr;
    QSlider* scVolAdjTone = nullptr;
    std::map<int, QRadioButton*> Option1; // 0 "Saw", 1 "Sine", 2 "Triangle", 3 "Square"
    std::map<int, QCheckBox*> Check2;     // 0 "One Half Enveloped", 1 "Enveloped"
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    CommandButton* Command1 = nullptr;
    CommandButton* Command2 = nullptr;
    CommandButton* Command3 = nullptr;
    CommandButton* btnLoad = nullptr;
    CommandButton* btnSave = nullptr;
    CommandButton* btnShutUp = nullptr;
    CommandButton* btnDone = nullptr;
};
