// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/frmButtons.h"

#include "eeprom/ButtonsLayout.h"
#include "eeprom/EepromSettings.h"
#include "files/SettingsFile.h"
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "text/NumberReading.h"
#include "windowkit/BusyStep.h"
#include "windowkit/FocusLineEdit.h"
#include "windowkit/IndexedName.h"
#include "windowkit/OptionPair.h"
#include "windowkit/TextBytes.h"
#include "windowkit/ValueCheckBox.h"
#include "windowkit/WindowControls.h"
#include "windowkit/WindowGeometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// Shows the event settings, saves them and sends them to the chip. The constructor builds the
// controls and then has OnOpening fill them from the settings file, an order it needs because
// loading writes through the control pointers. From then on the controls hold the state, and
// CurrentSettings gathers it both for a write to the chip and for the save on closing. Rows,
// option buttons and pairs are tied together only by their index, so building, loading and reading
// must number them alike.
ValueCheckBox* MakeBox(QWidget* parent, const char* name, int index, const TwipsRect& place) {
    return MakeValueCheckBox(parent, IndexedName(name, index).c_str(), "", place);
}

// Makes an int usable as an array index without a sign warning. It checks no range: a negative
// index would turn into a huge one.
std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

frmButtons::frmButtons(ChipLink& link, Dialogs& dialogs, SettingsFile& settings, QWidget* parent)
    : ToolWindow(parent, "frmButtons", "Quelvox Event Configuration", EscapeKey::DoesNothing),
      link_(link), dialogs_(dialogs), settings_(settings) {
    SetFixedClientSize(ButtonsClientWidth, ButtonsClientHeight);
    BuildControls();
    OnOpening();
}

void frmButtons::BuildControls() {
    // The frames come first because the builders below take them as parents, each found by its
    // enum value.
    for (const ButtonsFrameLayout& frame : ButtonsFrames)
        frames_[At(static_cast<int>(frame.frame))] =
            MakeFrame(this, frame.layout.name, frame.layout.caption, frame.layout.place);
    BuildEvents(frames_[At(static_cast<int>(ButtonsFrame::Events))]);
    BuildOptions();
    BuildMiscellaneous(frames_[At(static_cast<int>(ButtonsFrame::Miscellaneous))]);

    writeButton = MakeButton(this, "btnWrite", "&Write Data to Quelvox", ButtonsWriteRect);
    shutUpButton =
        MakeButton(this, "btnShutUp", "Shut &Up", ButtonsShutUpRect, "Stop the Quelvox now.");
    doneButton = MakeButton(this, "btnDone", "&Done", ButtonsDoneRect);
    connect(writeButton, &QPushButton::clicked, this, &frmButtons::OnWriteClicked);
    connect(shutUpButton, &QPushButton::clicked, this, &frmButtons::OnShutUpClicked);
    connect(doneButton, &QPushButton::clicked, this, &frmButtons::OnDoneClicked);
}

void frmButtons::BuildEvents(QGroupBox* frame) {
    for (const CaptionedPlace& caption : EventColumnCaptions) {
        // Compared as string_view so that the characters are compared, not the addresses of two
        // literals.
        const bool column = std::string_view(caption.name) != "lblEvent";
        MakeWrappingLabel(frame, caption.name, caption.caption, caption.place,
                          column ? Qt::AlignHCenter | Qt::AlignBottom
                                 : Qt::AlignLeft | Qt::AlignTop);
    }
    for (int k = 0; k < EventRowCount; ++k) {
        eventLabels[At(k)] = MakeWrappingLabel(frame, IndexedName("Label1", k).c_str(),
                                               EventRowCaption(k).c_str(), RowCaptionRect(k));
        playBoxes[At(k)] = MakeBox(frame, "chPlay", k, PlayBoxRect(k));
        FocusLineEdit* phrase =
            MakeTextBox(frame, IndexedName("txtPhrase", k).c_str(), "0", PhraseBoxRect(k));
        // The row number is captured by value, so each box still reports its own row after the
        // loop has ended.
        connect(phrase, &FocusLineEdit::focusLost, this, [this, k] { OnPhraseBoxFocusLost(k); });
        phraseBoxes[At(k)] = phrase;
        // The power-up row has only a play box and a phrase. No other boxes are made for it, so
        // OnOpening and CurrentSettings must skip the same row or they would use a pointer that
        // was never set.
        if (k == PowerUpRow)
            continue;
        clearBoxes[At(k)] = MakeBox(frame, "chClear", k, ClearBoxRect(k));
        callBoxes[At(k)] = MakeBox(frame, "chInt", k, CallBoxRect(k));
        restartBoxes[At(k)] = MakeBox(frame, "chRestart", k, RestartBoxRect(k));
    }
}

void frmButtons::BuildOptions() {
    for (const OptionColumnCaption& caption : OptionColumnCaptions)
        MakeWrappingLabel(frames_[At(static_cast<int>(caption.frame))], caption.layout.name,
                          caption.layout.caption, caption.layout.place,
                          Qt::AlignLeft | Qt::AlignBottom);
    // Qt makes radio buttons under one parent exclude each other, so a pair put straight into the
    // group frame would compete with its neighbours. The left index must be even: buttons 6 and 7
    // both give pair 3 when halved, while 7 and 8 would fall into different pairs.
    for (const OptionRowLayout& row : OptionRows()) {
        QGroupBox* frame = frames_[At(static_cast<int>(row.frame))];
        MakeWrappingLabel(frame, row.rowCaption.name, row.rowCaption.caption, row.rowCaption.place);
        // Each pair stands in a small frame of its own, without caption or border.
        QFrame* pair =
            MakeBareFrame(frame, IndexedName("fraPair", row.leftIndex / 2).c_str(), row.pairFrame);
        // Centres the buttons in the height of the pair's frame; a frame of 30 with buttons of 20
        // would give 5.
        const int top = (row.pairFrame.height - OptionButtonSize) / 2;
        for (int side = 0; side < 2; ++side) {
            const int index = row.leftIndex + side;
            // The layout measures button positions from the group frame, but the button's parent
            // is the pair's frame, so that frame's own left edge is taken off.
            const int left = (side == 0 ? row.leftButton : row.rightButton) - row.pairFrame.left;
            pairOptions[At(index)] = MakeOption(pair, IndexedName("optIO", index).c_str(), "",
                                                {left, top, OptionButtonSize, OptionButtonSize});
        }
        // In the design the left button of every pair is selected; loading replaces that.
        pairOptions[At(row.leftIndex)]->setChecked(true);
        pairs_[At(row.leftIndex / 2)] =
            new OptionPair(pairOptions[At(row.leftIndex)], pairOptions[At(row.leftIndex + 1)]);
    }
}

void frmButtons::BuildMiscellaneous(QGroupBox* frame) {
    autoSilenceBox = MakeValueCheckBox(frame, "chAutoSil", "&Auto Silence", AutoSilenceRect);
    // Holds only until OnOpening sets the stored value.
    autoSilenceBox->SetValue(Ticked);
    MakeWrappingLabel(frame, ScpNodeCaption.name, ScpNodeCaption.caption, ScpNodeCaption.place);
    // OnOpening does not touch this box, so the node starts from this text each time the window is
    // made.
    scpNodeBox = MakeTextBox(frame, "txtSCPNode", "0", ScpNodeRect);
}

// Goes through the pair rather than the button alone, because Qt by default ignores unchecking the
// selected button of an exclusive group. Halving the index finds the pair: 4 and 5 both belong to
// pair 2.
void frmButtons::SelectOption(int index, bool selected) {
    pairs_[At(index / 2)]->SetSelected(pairOptions[At(index)], selected);
}

void frmButtons::OnOpening() {
    const EventSettings stored = LoadEventSettings(settings_);
    for (int k = 0; k < EventRowCount; ++k) {
        const EventRow& row = stored.Rows[At(k)];
        playBoxes[At(k)]->SetValue(row.Play);
        storedPhrase_[At(k)] = row.PhraseToPlay;
        phraseBoxes[At(k)]->setText(TextFromBytes(row.PhraseToPlay));
        // Read back from the box and not taken from the row, since CurrentSettings compares it
        // with what the box returns later.
        storedPhraseText_[At(k)] = phraseBoxes[At(k)]->text();
        if (k == PowerUpRow)
            continue;
        clearBoxes[At(k)]->SetValue(row.Clear);
        restartBoxes[At(k)]->SetValue(row.Restart);
        callBoxes[At(k)]->SetValue(row.Interrupt);
    }
    for (int i = 0; i < OptionButtonCount; ++i)
        SelectOption(i, stored.Options[At(i)]);
    autoSilenceBox->SetValue(stored.AutoSilence);
    // Taken from the loaded values, not from the controls, as this is what OnClosing compares with
    // to find the changed keys.
    asRead_ = SectionAsRead(EepromSection, EventSettingsEntries(stored));
}

// Changes nothing, so it can be called at any moment. For the power-up row, Clear, Restart and
// Interrupt keep the values a new EventSettings gives them.
EventSettings frmButtons::CurrentSettings() const {
    EventSettings settings;
    for (int k = 0; k < EventRowCount; ++k) {
        EventRow& row = settings.Rows[At(k)];
        row.Play = playBoxes[At(k)]->Value();
        // An untouched box yields the stored bytes, so its key does not count as changed on
        // closing. Typing something else and then restoring the shown text brings the stored bytes
        // back too.
        const QString text = phraseBoxes[At(k)]->text();
        row.PhraseToPlay =
            text == storedPhraseText_[At(k)] ? storedPhrase_[At(k)] : BytesFromText(text);
        if (k == PowerUpRow)
            continue;
        row.Clear = clearBoxes[At(k)]->Value();
        row.Restart = restartBoxes[At(k)]->Value();
        row.Interrupt = callBoxes[At(k)]->Value();
    }
    for (int i = 0; i < OptionButtonCount; ++i)
        settings.Options[At(i)] = pairOptions[At(i)]->isChecked();
    settings.AutoSilence = autoSilenceBox->Value();
    // Taken as typed: unlike the phrase boxes, this one has no handler that rewrites its text when
    // it loses the focus.
    settings.ScpNode = BytesFromText(scpNodeBox->text());
    return settings;
}

// Saves once. A second call returns at the flag, so the file is not written again and a failed
// save is not reported twice.
void frmButtons::OnClosing() {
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
    // Runs whatever the result is, so no way of closing through here discards the edits.
    OnClosing();
    ToolWindow::done(result);
}

// Rewrites the box in the form ShortestDecimal gives. If that differs from the text first shown,
// CurrentSettings takes the new text in place of the stored bytes, even when the user only passed
// through the box.
void frmButtons::OnPhraseBoxFocusLost(int Index) {
    FocusLineEdit* box = phraseBoxes[At(Index)];
    box->setText(QString::fromStdString(ShortestDecimal(BytesFromText(box->text()))));
}

void frmButtons::OnWriteClicked() {
    // The button rests, and the pointer is busy, until the write has ended.
    auto step = std::make_shared<BusyStep>(writeButton);
    // The settings are read and encoded at the click, so later edits do not alter what is being
    // sent. The callback does nothing but hold its copy of the step, which keeps the step alive
    // after this method returns. Nothing is saved to the settings file here; that waits for
    // closing.
    link_.SendToChip(EventConfigurationWrite(EncodeEventConfiguration(CurrentSettings())), false,
                     {this, [step](SendEnd) {}});
}

void frmButtons::OnShutUpClicked() {
    link_.ShutUp();
}

// Qt's accept calls done, so the sends are stopped and the settings saved there.
void frmButtons::OnDoneClicked() {
    accept();
}
