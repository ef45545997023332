// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/frmSynthCtrl.h"

#include "files/Dialogs.h"
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "synth/EnvelopeControl.h"
#include "synth/SynthRegisters.h"
#include "synth/ToneTools.h"
#include "synth/VolumeIndicator.h"
#include "text/NumberBoxRule.h"
#include "windowkit/CommandButton.h"
#include "windowkit/FocusLineEdit.h"
#include "windowkit/IndicatorColour.h"
#include "windowkit/TextBytes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace {

const std::string Title = "Tellomat";

constexpr int OscillatorCount = 5;
constexpr int ToneCount = 3; // the oscillators the tone tools and the indicator look at

} // namespace

frmSynthCtrl::frmSynthCtrl(ChipLink& link, Dialogs& dialogs,
                           const std::filesystem::path& presetsFile, QWidget* parent)
    : ToolWindow(parent, "FrmSynthCtrl", "Quelvox Synth Control", EscapeKey::DoesNothing),
      link_(link), dialogs_(dialogs), presets_(presetsFile),
      writer_([this](const std::string& command, std::function<void()> ended) {
          link_.SendToChip(command, false, {this, [ended](SendEnd) { ended(); }});
      }) {
    BuildLayout();
    ConnectHandlers();
    OnOpening();
}

void frmSynthCtrl::ConnectHandlers() {
    // Sliders track the thumb: every position a drag passes changes the value and writes the
    // register (the Scroll handling); the release writes the final value once more (Change).
    // A value set to what the slider already holds changes nothing and writes nothing.
    const auto connectSlider = [this](QSlider* slider, auto handler) {
        connect(slider, &QSlider::valueChanged, this, handler);
        connect(slider, &QSlider::sliderReleased, this, handler);
    };
    for (int n = 1; n <= OscillatorCount; ++n) {
        connectSlider(frequencySliders[n], [this, n] { OnFrequencySliderChanged(n); });
        connectSlider(volumeSliders[n], [this, n] { OnVolumeSliderChanged(n); });
        connect(frequencyBoxes[n], &FocusLineEdit::focusLost, this,
                [this, n] { OnFrequencyBoxFocusLost(n); });
        connect(volumeBoxes[n], &FocusLineEdit::focusLost, this,
                [this, n] { OnVolumeBoxFocusLost(n); });
    }
    for (int n = 0; n <= 1; ++n) {
        connectSlider(levelSliders[n], [this, n] { OnLevelSliderChanged(n); });
        connect(levelBoxes[n], &FocusLineEdit::focusLost, this,
                [this, n] { OnLevelBoxFocusLost(n); });
    }
    connectSlider(envelopeFrequencySlider, [this] { OnEnvelopeFrequencySliderChanged(); });
    connect(envelopeFrequencyBox, &FocusLineEdit::focusLost, this,
            [this] { OnEnvelopeFrequencyBoxFocusLost(); });
    connectSlider(frequencyAdjustSlider, [this] { OnFrequencyAdjustSliderChanged(); });
    connectSlider(volumeAdjustSlider, [this] { OnVolumeAdjustSliderChanged(); });
    frequencyAdjustSlider->installEventFilter(this);
    volumeAdjustSlider->installEventFilter(this);

    for (const auto& [index, option] : waveOptions) {
        // Runs when the option becomes selected, by a click or by the program.
        connect(option, &QRadioButton::toggled, this, [this, index = index](bool selected) {
            if (selected)
                OnWaveOptionClicked(index);
        });
    }
    for (const auto& [index, box] : envelopeBoxes)
        connect(box, &QCheckBox::toggled, this,
                [this, index = index] { OnEnvelopeBoxClicked(index); });

    connect(harmoniseButton, &QPushButton::clicked, this, &frmSynthCtrl::OnHarmoniseClicked);
    connect(rebaseVolumeButton, &QPushButton::clicked, this, &frmSynthCtrl::OnRebaseVolumeClicked);
    connect(rebaseFrequencyButton, &QPushButton::clicked, this,
            &frmSynthCtrl::OnRebaseFrequencyClicked);
    connect(saveButton, &QPushButton::clicked, this, &frmSynthCtrl::OnSaveClicked);
    connect(loadButton, &QPushButton::clicked, this, &frmSynthCtrl::OnLoadClicked);
    connect(shutUpButton, &QPushButton::clicked, this, &frmSynthCtrl::OnShutUpClicked);
    connect(doneButton, &QPushButton::clicked, this, &frmSynthCtrl::OnDoneClicked);
}

void frmSynthCtrl::OnOpening() {
    SynthShutUp();
}

void frmSynthCtrl::OnClosing() {
    if (unloaded_)
        return;
    unloaded_ = true;
    // A box that loses the focus as the window goes would write after the chip is at rest.
    for (auto* boxes : {&frequencyBoxes, &volumeBoxes, &levelBoxes})
        for (const auto& [index, box] : *boxes)
            box->disconnect(this);
    envelopeFrequencyBox->disconnect(this);
    StopSending();
    SynthShutUp();
    SendEnvelopeControlToQuelvox(0);
    // The window will not be there to hear the ends: the rest of the way to rest goes now,
    // queued behind the stop.
    writer_.SendWaitingNow();
}

void frmSynthCtrl::done(int result) {
    OnClosing();
    ToolWindow::done(result);
}

void frmSynthCtrl::closeEvent(QCloseEvent* event) {
    OnClosing();
    ToolWindow::closeEvent(event);
}

bool frmSynthCtrl::eventFilter(QObject* watched, QEvent* event) {
    // The tools re-base when the user clicks or tabs into them; the window becoming active
    // again gives their focus back without a new use.
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == frequencyAdjustSlider)
                OnFrequencyAdjustSliderFocused();
            else if (watched == volumeAdjustSlider)
                OnVolumeAdjustSliderFocused();
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

// ---- Register writes

void frmSynthCtrl::WriteRegister(int registerNumber, int value) {
    writer_.Write(registerNumber, value);
}

void frmSynthCtrl::SendRegisterLevelToQuelvox(int zRegister, int zLevel) {
    WriteRegister(LevelRegister(zRegister), zLevel);
}

void frmSynthCtrl::SendOscillatorVolumeToQuelvox(int zOscillator, int zVolume) {
    WriteRegister(VolumeRegister(zOscillator), zVolume);
}

void frmSynthCtrl::SendOscillatorFrequencyToQuelvox(int zOscillator, int zFrequency) {
    WriteRegister(FrequencyRegister(zOscillator), zFrequency);
}

void frmSynthCtrl::SendEnvelopeControlToQuelvox(std::uint8_t zControlValue) {
    WriteRegister(EnvelopeControlRegister, zControlValue);
}

std::uint8_t frmSynthCtrl::GetEnvelopeControlValue() const {
    std::optional<EnvelopeType> type;
    for (const auto& [index, option] : waveOptions)
        if (option->isChecked() && !type)
            type = static_cast<EnvelopeType>(index);
    return EnvelopeControlValue(type, envelopeBoxes.at(0)->isChecked(),
                                envelopeBoxes.at(1)->isChecked());
}

void frmSynthCtrl::CheckVolumeLimits() {
    const IndicatorLevel level = VolumeIndicatorFor(
        volumeSliders[1]->value(), volumeSliders[2]->value(), volumeSliders[3]->value());
    for (int n = 1; n <= ToneCount; ++n)
        PaintIndicator(volumeBoxes[n], level);
}

void frmSynthCtrl::StopSending() {
    // The write on the wire may be cut; the stop string that follows begins a new command.
    writer_.DropWaiting();
    link_.StopSending();
}

void frmSynthCtrl::SynthShutUp() {
    // Only the controls that stand away from their rest values write their registers.
    writer_.SendAtOnce(StopString());
    for (int n = 1; n <= OscillatorCount; ++n)
        volumeSliders[n]->setValue(0);
    envelopeFrequencySlider->setValue(88);
    for (int n = 1; n <= OscillatorCount; ++n)
        frequencySliders[n]->setValue(0);
    levelSliders[0]->setValue(0);
    levelSliders[1]->setValue(96);
    waveOptions[0]->setChecked(true);
    envelopeBoxes[0]->setChecked(false);
    envelopeBoxes[1]->setChecked(false);
}

// ---- Sliders and their boxes

void frmSynthCtrl::OnFrequencySliderChanged(int Index) {
    frequencyBoxes[Index]->setText(QString::number(frequencySliders[Index]->value()));
    SendOscillatorFrequencyToQuelvox(Index, frequencySliders[Index]->value());
}

void frmSynthCtrl::OnVolumeSliderChanged(int Index) {
    volumeBoxes[Index]->setText(QString::number(volumeSliders[Index]->value()));
    SendOscillatorVolumeToQuelvox(Index, volumeSliders[Index]->value());
    CheckVolumeLimits();
}

void frmSynthCtrl::OnLevelSliderChanged(int Index) {
    levelBoxes[Index]->setText(QString::number(levelSliders[Index]->value()));
    SendRegisterLevelToQuelvox(Index, levelSliders[Index]->value());
}

void frmSynthCtrl::OnEnvelopeFrequencySliderChanged() {
    envelopeFrequencyBox->setText(QString::number(envelopeFrequencySlider->value()));
    SendOscillatorFrequencyToQuelvox(0, envelopeFrequencySlider->value());
}

namespace {

void ApplyBox(QLineEdit* box, QSlider* slider) {
    const NumberBoxOutcome outcome =
        ApplyNumberBoxRule(BytesFromText(box->text()), slider->maximum());
    if (outcome.text)
        box->setText(QString::fromStdString(*outcome.text));
    slider->setValue(outcome.sliderValue);
}

} // namespace

void frmSynthCtrl::OnFrequencyBoxFocusLost(int Index) {
    ApplyBox(frequencyBoxes[Index], frequencySliders[Index]);
}

void frmSynthCtrl::OnVolumeBoxFocusLost(int Index) {
    ApplyBox(volumeBoxes[Index], volumeSliders[Index]);
}

void frmSynthCtrl::OnLevelBoxFocusLost(int Index) {
    ApplyBox(levelBoxes[Index], levelSliders[Index]);
}

void frmSynthCtrl::OnEnvelopeFrequencyBoxFocusLost() {
    ApplyBox(envelopeFrequencyBox, envelopeFrequencySlider);
}

// ---- Envelope

void frmSynthCtrl::OnWaveOptionClicked(int /*Index*/) {
    SendEnvelopeControlToQuelvox(GetEnvelopeControlValue());
}

void frmSynthCtrl::OnEnvelopeBoxClicked(int /*Index*/) {
    SendEnvelopeControlToQuelvox(GetEnvelopeControlValue());
}

// ---- Tone tools

namespace {

// "Freq Adj" and "Volume Adj" scale the first three oscillators' sliders of their kind from
// bases. Entering a tool takes the sliders' present values as its bases and sets it to the
// centre, where each slider is set to its base, its present value: nothing is written.
void RebaseToneTool(const std::map<int, QSlider*>& sliders, std::array<int, ToneCount>& bases,
                    QSlider* tool) {
    for (int n = 1; n <= ToneCount; ++n)
        bases[n - 1] = sliders.at(n)->value();
    tool->setValue(100);
}

void ApplyToneTool(const std::map<int, QSlider*>& sliders, const std::array<int, ToneCount>& bases,
                   const QSlider* tool, int cap) {
    for (int n = 1; n <= ToneCount; ++n)
        sliders.at(n)->setValue(AdjustedTone(bases[n - 1], tool->value(), cap));
}

} // namespace

void frmSynthCtrl::OnFrequencyAdjustSliderFocused() {
    RebaseToneTool(frequencySliders, baseFrequencies_, frequencyAdjustSlider);
}

void frmSynthCtrl::OnRebaseFrequencyClicked() {
    OnFrequencyAdjustSliderFocused();
}

void frmSynthCtrl::OnFrequencyAdjustSliderChanged() {
    ApplyToneTool(frequencySliders, baseFrequencies_, frequencyAdjustSlider, HighestFrequency);
}

void frmSynthCtrl::OnVolumeAdjustSliderFocused() {
    RebaseToneTool(volumeSliders, baseVolumes_, volumeAdjustSlider);
}

void frmSynthCtrl::OnRebaseVolumeClicked() {
    OnVolumeAdjustSliderFocused();
}

void frmSynthCtrl::OnVolumeAdjustSliderChanged() {
    ApplyToneTool(volumeSliders, baseVolumes_, volumeAdjustSlider, HighestVolume);
}

void frmSynthCtrl::OnHarmoniseClicked() {
    const std::optional<double> h = HarmonicBase(BytesFromText(harmoniseFrequencyBox->text()));
    if (!h)
        return;
    for (int n = 1; n <= ToneCount; ++n)
        frequencySliders[n]->setValue(Harmonised(frequencySliders[n]->value(), *h));
}

// ---- Presets

void frmSynthCtrl::OnSaveClicked() {
    const std::string name = BytesFromText(soundBox->text());
    if (const std::optional<std::string> refusal = PresetNameRefusal(name)) {
        (void)dialogs_.Ask(*refusal, Title, DialogButtons::OK);
        return;
    }
    SoundPreset preset;
    for (int n = 1; n <= OscillatorCount; ++n) {
        preset.frequencies[n - 1] = frequencySliders[n]->value();
        preset.volumes[n - 1] = volumeSliders[n]->value();
    }
    if (!SavePreset(presets_, name, preset))
        (void)dialogs_.Ask(PresetNotSavedMessage(presets_.Path()), Title, DialogButtons::OK);
}

void frmSynthCtrl::OnLoadClicked() {
    const SoundPreset preset = LoadPreset(presets_, BytesFromText(soundBox->text()));
    // Frequency 1, volume 1, frequency 2 ...: each slider that changes writes its register.
    for (int n = 1; n <= OscillatorCount; ++n) {
        frequencySliders[n]->setValue(preset.frequencies[n - 1]);
        volumeSliders[n]->setValue(preset.volumes[n - 1]);
    }
}

// ---- Buttons

void frmSynthCtrl::OnShutUpClicked() {
    StopSending();
    SynthShutUp();
}

void frmSynthCtrl::OnDoneClicked() {
    accept();
}
