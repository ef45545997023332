// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/frmButtons.h"

#include "eeprom/ButtonsLayout.h"
#include "eeprom/EepromSettings.h"
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "platform/BusyStep.h"
#include "platform/FocusLineEdit.h"
#include "platform/IndexedName.h"
#include "platform/NumberReading.h"
#include "platform/OptionPair.h"
#include "platform/SettingsFile.h"
#include "platform/TextBytes.h"
#include "platform/ValueCheckBox.h"
#include "platform/WindowControls.h"
#include "platform/WindowGeometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

ValueCheckBox* MakeBox(QWidget* parent, const char* name, int index, const TwipsRect& place) {
    return MakeValueCheckBox(parent, IndexedName(name, index).c_str(), "", place);
}

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

frmButtons::frmButtons(ChipLink& link, Dialogs& dialogs, SettingsFile& settings, QWidget* parent)
    : ToolWindow(parent, "frmButtons", "Quelvox Event Configuration", EscapeKey::DoesNothing),
      link_(link), dialogs_(dialogs), settings_(settings) {
    SetFixedClientSize(ButtonsClientWidth, ButtonsClientHeight);
    BuildControls();
    Form_Load();
}

void frmButtons::BuildControls() {
    for (const ButtonsFrameLayout& frame : ButtonsFrames)
        frames_[At(static_cast<int>(frame.frame))] =
            MakeFrame(this, frame.layout.name, frame.layout.caption, frame.layout.place);
    BuildEvents(frames_[At(static_cast<int>(ButtonsFrame::Events))]);
    BuildOptions();
    BuildMiscellaneous(frames_[At(static_cast<int>(ButtonsFrame::Miscellaneous))]);

    btnWrite = MakeButton(this, "btnWrite", "&Write Data to Quelvox", ButtonsWriteRect);
    btnShutUp =
        MakeButton(this, "btnShutUp", "Shut &Up", ButtonsShutUpRect, "Stop the Quelvox now.");
    btnDone = MakeButton(this, "btnDone", "&Done", ButtonsDoneRect);
    connect(btnWrite, &QPushButton::clicked, this, &frmButtons::btnWrite_Click);
    connect(btnShutUp, &QPushButton::clicked, this, &frmButtons::btnShutUp_Click);
    connect(btnDone, &QPushButton::clicked, this, &frmButtons::btnDone_Click);
}

void frmButtons::BuildEvents(QGroupBox* frame) {
    for (const CaptionedPlace& caption : EventColumnCaptions) {
        const bool column = std::string_view(caption.name) != "lblEvent";
        MakeWrappingLabel(frame, caption.name, caption.caption, caption.place,
                          column ? Qt::AlignHCenter | Qt::AlignBottom
                                 : Qt::AlignLeft | Qt::AlignTop);
    }
    for (int k = 0; k < EventRowCount; ++k) {
        Label1[At(k)] = MakeWrappingLabel(frame, IndexedName("Label1", k).c_str(),
                                          EventRowCaption(k).c_str(), RowCaptionRect(k));
        chPlay[At(k)] = MakeBox(frame, "chPlay", k, PlayBoxRect(k));
        FocusLineEdit* phrase =
            MakeTextBox(frame, IndexedName("txtPhrase", k).c_str(), "0", PhraseBoxRect(k));
        connect(phrase, &FocusLineEdit::focusLost, this, [this, k] { txtPhrase_LostFocus(k); });
        txtPhrase[At(k)] = phrase;
        if (k == PowerUpRow)
            continue;
        chClear[At(k)] = MakeBox(frame, "chClear", k, ClearBoxRect(k));
        chInt[At(k)] = MakeBox(frame, "chInt", k, CallBoxRect(k));
        chRestart[At(k)] = MakeBox(frame, "chRestart", k, RestartBoxRect(k));
    }
}

void frmButtons::BuildOptions() {
    for (const OptionColumnCaption& caption : OptionColumnCaptions)
        MakeWrappingLabel(frames_[At(static_cast<int>(caption.frame))], caption.layout.name,
                          caption.layout.caption, caption.layout.place,
                          Qt::AlignLeft | Qt::AlignBottom);
    for (const OptionRowLayout& row : OptionRows()) {
        QGroupBox* frame = frames_[At(static_cast<int>(row.frame))];
        MakeWrappingLabel(frame, row.rowCaption.name, row.rowCaption.caption, row.rowCaption.place);
        // Each pair stands in a small frame of its own, without caption or border.
        QFrame* pair =
            MakeBareFrame(frame, IndexedName("fraPair", row.leftIndex / 2).c_str(), row.pairFrame);
        const int top = (row.pairFrame.height - OptionButtonSize) / 2;
        for (int side = 0; side < 2; ++side) {
            const int index = row.leftIndex + side;
            const int left = (side == 0 ? row.leftButton : row.rightButton) - row.pairFrame.left;
            optIO[At(index)] = MakeOption(pair, IndexedName("optIO", index).c_str(), "",
                                          {left, top, OptionButtonSize, OptionButtonSize});
        }
        // In the design the left button of every pair is selected; loading replaces that.
        optIO[At(row.leftIndex)]->setChecked(true);
        pairs_[At(row.leftIndex / 2)] =
            new OptionPair(optIO[At(row.leftIndex)], optIO[At(row.leftIndex + 1)]);
    }
}

void frmButtons::BuildMiscellaneous(QGroupBox* frame) {
    chAutoSil = MakeValueCheckBox(frame, "chAutoSil", "&Auto Silence", AutoSilenceRect);
    chAutoSil->SetValue(Ticked);
    MakeWrappingLabel(frame, ScpNodeCaption.name, ScpNodeCaption.caption, ScpNodeCaption.place);
    txtSCPNode = MakeTextBox(frame, "txtSCPNode", "0", ScpNodeRect);
}

void frmButtons::SelectOption(int index, bool selected) {
    pairs_[At(index / 2)]->SetSelected(optIO[At(index)], selected);
}

void frmButtons::Form_Load() {
    const EventSettings stored = LoadEventSettings(settings_);
    for (int k = 0; k < EventRowCount; ++k) {
        const EventRow& row = stored.Rows[At(k)];
        chPlay[At(k)]->SetValue(row.Play);
        storedPhrase_[At(k)] = row.PhraseToPlay;
        txtPhrase[At(k)]->setText(TextFromBytes(row.PhraseToPlay));
        storedPhraseText_[At(k)] = txtPhrase[At(k)]->text();
        if (k == PowerUpRow)
            continue;
        chClear[At(k)]->SetValue(row.Clear);
        chRestart[At(k)]->SetValue(row.Restart);
        chInt[At(k)]->SetValue(row.Interupt);
    }
    for (int i = 0; i < OptionButtonCount; ++i)
        SelectOption(i, stored.Options[At(i)]);
    chAutoSil->SetValue(stored.AutoSilence);
    asRead_ = SectionAsRead(EepromSection, EventSettingsEntries(stored));
}

EventSettings frmButtons::CurrentSettings() const {
    EventSettings settings;
    for (int k = 0; k < EventRowCount; ++k) {
        EventRow& row = settings.Rows[At(k)];
        row.Play = chPlay[At(k)]->Value();
        const QString text = txtPhrase[At(k)]->text();
        row.PhraseToPlay =
            text == storedPhraseText_[At(k)] ? storedPhrase_[At(k)] : BytesFromText(text);
        if (k == PowerUpRow)
            continue;
        row.Clear = chClear[At(k)]->Value();
        row.Restart = chRestart[At(k)]->Value();
        row.Interupt = chInt[At(k)]->Value();
    }
    for (int i = 0; i < OptionButtonCount; ++i)
        settings.Options[At(i)] = optIO[At(i)]->isChecked();
    settings.AutoSilence = chAutoSil->Value();
    settings.ScpNode = BytesFromText(txtSCPNode->text());
    return settings;
}

void frmButtons::Form_Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    // Only the keys changed here: another copy, or the command line, may have stored the others
    // since this window opened.
    settings_.WriteChangedIniSettings(asRead_, EventSettingsEntries(CurrentSettings()));
    TellSettingsNotSaved(settings_, dialogs_);
}

void frmButtons::done(int result) {
    // What this window was sending stops after the command it is in.
    link_.StopSendsFrom(this);
    Form_Unload();
    ToolWindow::done(result);
}

void frmButtons::txtPhrase_LostFocus(int Index) {
    FocusLineEdit* box = txtPhrase[At(Index)];
    box->setText(QString::fromStdString(ShortestDecimal(BytesFromText(box->text()))));
}

void frmButtons::btnWrite_Click() {
    // The button rests, and the pointer is busy, until the write has ended.
    auto step = std::make_shared<BusyStep>(btnWrite);
    link_.SendToChip(EventConfigurationWrite(EncodeEventConfiguration(CurrentSettings())), false,
                     {this, [step](SendEnd) {}});
}

void frmButtons::btnShutUp_Click() {
    link_.ShutUp();
}

void frmButtons::btnDone_Click() {
    accept();
}
