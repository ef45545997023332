// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/frmSynthCtrl.h"

#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "platform/CommandButton.h"
#include "platform/Dialogs.h"
#include "platform/FocusLineEdit.h"
#include "platform/IndicatorColour.h"
#include "platform/NumberBoxRule.h"
#include "platform/TextBytes.h"
#include "synth/EnvelopeControl.h"
#include "synth/SynthRegisters.h"
#include "synth/ToneTools.h"
#include "synth/VolumeIndicator.h"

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

FrmSynthCtrl::FrmSynthCtrl(ChipLink& link, Dialogs& dialogs,
                           const std::filesystem::path& presetsFile, QWidget* parent)
    : ToolWindow(parent, "FrmSynthCtrl", "Quelvox Synth Control", EscapeKey::DoesNothing),
      link_(link), dialogs_(dialogs), presets_(presetsFile),
      writer_([this](const std::string& command, std::function<void()> ended) {
          link_.SendToChip(command, false, {this, [ended](SendEnd) { ended(); }});
      }) {
    BuildLayout();
    ConnectHandlers();
    Form_Load();
}

void FrmSynthCtrl::ConnectHandlers() {
    // Sliders track the thumb: every position a drag passes changes the value and writes the
    // register (the Scroll handling); the release writes the final value once more (Change).
    // A value set to what the slider already holds changes nothing and writes nothing.
    const auto connectSlider = [this](QSlider* slider, auto handler) {
        connect(slider, &QSlider::valueChanged, this, handler);
        connect(slider, &QSlider::sliderReleased, this, handler);
    };
    for (int n = 1; n <= OscillatorCount; ++n) {
        connectSlider(scFreq[n], [this, n] { scFreq_Change(n); });
        connectSlider(scVol[n], [this, n] { scVol_Change(n); });
        connect(txtFreq[n], &FocusLineEdit::focusLost, this, [this, n] { txtFreq_LostFocus(n); });
        connect(txtVol[n], &FocusLineEdit::focusLost, this, [this, n] { txtVol_LostFocus(n); });
    }
    for (int n = 0; n <= 1; ++n) {
        connectSlider(scLevel[n], [this, n] { scLevel_Change(n); });
        connect(txtLevel[n], &FocusLineEdit::focusLost, this, [this, n] { txtLevel_LostFocus(n); });
    }
    connectSlider(scEnvolopeFreq, [this] { scEnvolopeFreq_Change(); });
    connect(txtEnvFreq, &FocusLineEdit::focusLost, this, [this] { txtEnvFreq_LostFocus(); });
    connectSlider(scFreqAdjTone, [this] { scFreqAdjTone_Change(); });
    connectSlider(scVolAdjTone, [this] { scVolAdjTone_Change(); });
    scFreqAdjTone->installEventFilter(this);
    scVolAdjTone->installEventFilter(this);

    for (const auto& [index, option] : Option1) {
        // Runs when the option becomes selected, by a click or by the program.
        connect(option, &QRadioButton::toggled, this, [this, index = index](bool selected) {
            if (selected)
                Option1_Click(index);
        });
    }
    for (const auto& [index, box] : Check2)
        connect(box, &QCheckBox::toggled, this, [this, index = index] { Check2_Click(index); });

    connect(Command1, &QPushButton::clicked, this, &FrmSynthCtrl::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmSynthCtrl::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmSynthCtrl::Command3_Click);
    connect(btnSave, &QPushButton::clicked, this, &FrmSynthCtrl::btnSave_Click);
    connect(btnLoad, &QPushButton::clicked, this, &FrmSynthCtrl::btnLoad_Click);
    connect(btnShutUp, &QPushButton::clicked, this, &FrmSynthCtrl::btnShutUp_Click);
    connect(btnDone, &QPushButton::clicked, this, &FrmSynthCtrl::btnDone_Click);
}

void FrmSynthCtrl::Form_Load() {
    SynthShutUp();
}

void FrmSynthCtrl::Form_Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    // A box that loses the focus as the window goes would write after the chip is at rest.
    for (auto* boxes : {&txtFreq, &txtVol, &txtLevel})
        for (const auto& [index, box] : *boxes)
            box->disconnect(this);
    txtEnvFreq->disconnect(this);
    StopSending();
    SynthShutUp();
    SendEnvolopeControlToQuelvox(0);
    // The window will not be there to hear the ends: the rest of the way to rest goes now,
    // queued behind the stop.
    writer_.SendWaitingNow();
}

void FrmSynthCtrl::done(int result) {
    Form_Unload();
    ToolWindow::done(result);
}

void FrmSynthCtrl::closeEvent(QCloseEvent* event) {
    Form_Unload();
    ToolWindow::closeEvent(event);
}

bool FrmSynthCtrl::eventFilter(QObject* watched, QEvent* event) {
    // The tools re-base when the user clicks or tabs into them; the window becoming active
    // again gives their focus back without a new use.
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == scFreqAdjTone)
                scFreqAdjTone_GotFocus();
            else if (watched == scVolAdjTone)
                scVolAdjTone_GotFocus();
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

// ---- Register writes

void FrmSynthCtrl::WriteRegister(int registerNumber, int value) {
    writer_.Write(registerNumber, value);
}

void FrmSynthCtrl::SendRegisterLevelToQuelvox(int zRegister, int zLevel) {
    WriteRegister(LevelRegister(zRegister), zLevel);
}

void FrmSynthCtrl::SendOscillatorVolumeToQuelvox(int zOscillator, int zVolume) {
    WriteRegister(VolumeRegister(zOscillator), zVolume);
}

void FrmSynthCtrl::SendOscillatorFrequencyToQuelvox(int zOscillator, int zFrequency) {
    WriteRegister(FrequencyRegister(zOscillator), zFrequency);
}

void FrmSynthCtrl::SendEnvolopeControlToQuelvox(std::uint8_t zControlValue) {
    WriteRegister(EnvelopeControlRegister, zControlValue);
}

std::uint8_t FrmSynthCtrl::GetEnvolopeCtrlValue() const {
    std::optional<EnvelopeType> type;
    for (const auto& [index, option] : Option1)
        if (option->isChecked() && !type)
            type = static_cast<EnvelopeType>(index);
    return EnvelopeControlValue(type, Check2.at(0)->isChecked(), Check2.at(1)->isChecked());
}

void FrmSynthCtrl::CheckVolumeLimits() {
    const IndicatorLevel level =
        VolumeIndicatorFor(scVol[1]->value(), scVol[2]->value(), scVol[3]->value());
    for (int n = 1; n <= ToneCount; ++n)
        PaintIndicator(txtVol[n], level);
}

void FrmSynthCtrl::StopSending() {
    // The write on the wire may be cut; the stop string that follows begins a new command.
    writer_.DropWaiting();
    link_.StopSending();
}

void FrmSynthCtrl::SynthShutUp() {
    // Only the controls that stand away from their rest values write their registers.
    writer_.SendAtOnce(StopString());
    for (int n = 1; n <= OscillatorCount; ++n)
        scVol[n]->setValue(0);
    scEnvolopeFreq->setValue(88);
    for (int n = 1; n <= OscillatorCount; ++n)
        scFreq[n]->setValue(0);
    scLevel[0]->setValue(0);
    scLevel[1]->setValue(96);
    Option1[0]->setChecked(true);
    Check2[0]->setChecked(false);
    Check2[1]->setChecked(false);
}

// ---- Sliders and their boxes

void FrmSynthCtrl::scFreq_Change(int Index) {
    txtFreq[Index]->setText(QString::number(scFreq[Index]->value()));
    SendOscillatorFrequencyToQuelvox(Index, scFreq[Index]->value());
}

void FrmSynthCtrl::scVol_Change(int Index) {
    txtVol[Index]->setText(QString::number(scVol[Index]->value()));
    SendOscillatorVolumeToQuelvox(Index, scVol[Index]->value());
    CheckVolumeLimits();
}

void FrmSynthCtrl::scLevel_Change(int Index) {
    txtLevel[Index]->setText(QString::number(scLevel[Index]->value()));
    SendRegisterLevelToQuelvox(Index, scLevel[Index]->value());
}

void FrmSynthCtrl::scEnvolopeFreq_Change() {
    txtEnvFreq->setText(QString::number(scEnvolopeFreq->value()));
    SendOscillatorFrequencyToQuelvox(0, scEnvolopeFreq->value());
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

void FrmSynthCtrl::txtFreq_LostFocus(int Index) {
    ApplyBox(txtFreq[Index], scFreq[Index]);
}

void FrmSynthCtrl::txtVol_LostFocus(int Index) {
    ApplyBox(txtVol[Index], scVol[Index]);
}

void FrmSynthCtrl::txtLevel_LostFocus(int Index) {
    ApplyBox(txtLevel[Index], scLevel[Index]);
}

void FrmSynthCtrl::txtEnvFreq_LostFocus() {
    ApplyBox(txtEnvFreq, scEnvolopeFreq);
}

// ---- Envelope

void FrmSynthCtrl::Option1_Click(int /*Index*/) {
    SendEnvolopeControlToQuelvox(GetEnvolopeCtrlValue());
}

void FrmSynthCtrl::Check2_Click(int /*Index*/) {
    SendEnvolopeControlToQuelvox(GetEnvolopeCtrlValue());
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

void FrmSynthCtrl::scFreqAdjTone_GotFocus() {
    RebaseToneTool(scFreq, baseFrequencies_, scFreqAdjTone);
}

void FrmSynthCtrl::Command3_Click() {
    scFreqAdjTone_GotFocus();
}

void FrmSynthCtrl::scFreqAdjTone_Change() {
    ApplyToneTool(scFreq, baseFrequencies_, scFreqAdjTone, HighestFrequency);
}

void FrmSynthCtrl::scVolAdjTone_GotFocus() {
    RebaseToneTool(scVol, baseVolumes_, scVolAdjTone);
}

void FrmSynthCtrl::Command2_Click() {
    scVolAdjTone_GotFocus();
}

void FrmSynthCtrl::scVolAdjTone_Change() {
    ApplyToneTool(scVol, baseVolumes_, scVolAdjTone, HighestVolume);
}

void FrmSynthCtrl::Command1_Click() {
    const std::optional<double> h = HarmonicBase(BytesFromText(txtHFreq->text()));
    if (!h)
        return;
    for (int n = 1; n <= ToneCount; ++n)
        scFreq[n]->setValue(Harmonised(scFreq[n]->value(), *h));
}

// ---- Presets

void FrmSynthCtrl::btnSave_Click() {
    const std::string name = BytesFromText(txtSound->text());
    if (const std::optional<std::string> refusal = PresetNameRefusal(name)) {
        (void)dialogs_.Ask(*refusal, Title, DialogButtons::OK);
        return;
    }
    SoundPreset preset;
    for (int n = 1; n <= OscillatorCount; ++n) {
        preset.frequencies[n - 1] = scFreq[n]->value();
        preset.volumes[n - 1] = scVol[n]->value();
    }
    if (!SavePreset(presets_, name, preset))
        (void)dialogs_.Ask(PresetNotSavedMessage(presets_.Path()), Title, DialogButtons::OK);
}

void FrmSynthCtrl::btnLoad_Click() {
    const SoundPreset preset = LoadPreset(presets_, BytesFromText(txtSound->text()));
    // Frequency 1, volume 1, frequency 2 ...: each slider that changes writes its register.
    for (int n = 1; n <= OscillatorCount; ++n) {
        scFreq[n]->setValue(preset.frequencies[n - 1]);
        scVol[n]->setValue(preset.volumes[n - 1]);
    }
}

// ---- Buttons

void FrmSynthCtrl::btnShutUp_Click() {
    StopSending();
    SynthShutUp();
}

void FrmSynthCtrl::btnDone_Click() {
    accept();
}
