// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/frmEEPROM.h"

#include "chipfacts/ChipCodes.h"
#include "eeprom/EepromLayout.h"
#include "eeprom/EepromSettings.h"
#include "files/Dialogs.h"
#include "files/SettingsFile.h"
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "phrase/ProposalSupply.h"
#include "phrase/frmPhrase.h"
#include "program/RunState.h"
#include "text/PlainText.h"
#include "windowkit/BackgroundColour.h"
#include "windowkit/BusyStep.h"
#include "windowkit/ClickableLabel.h"
#include "windowkit/IndexedName.h"
#include "windowkit/IndicatorColour.h"
#include "windowkit/TextBytes.h"
#include "windowkit/WindowControls.h"
#include "windowkit/WindowGeometry.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// Edits the phrases kept in the chip, shows how much room they take and writes them as one image.
// The texts live in phrases_ and are mirrored in the labels; loading and editing both change them
// through SetPhrase, followed by a fresh count. Words without a dictionary entry need proposals,
// which arrive later by signal: each arrival repeats the count and resumes a write that was
// waiting for them. Closing saves the phrases that differ from those loaded.
void PaintBackground(QLabel* label, const QColor& colour) {
    SetBackgroundColour(label, colour);
    // A child label does not paint its palette's background by default, so the colour would not
    // show without this.
    label->setAutoFillBackground(true);
}

} // namespace

frmEEPROM::frmEEPROM(ChipLink& link, Dialogs& dialogs, RunState& runState,
                     DictionaryFile& dictionary, SettingsFile& settings, QWidget* parent)
    : ToolWindow(parent, "frmEEPROM", "Quelvox EEPROM Editor", EscapeKey::DoesNothing), link_(link),
      dialogs_(dialogs), runState_(runState), dictionary_(dictionary), settings_(settings),
      proposals_(new ProposalSupply(settings, this)) {
    // Connected before OnOpening, whose first count may already ask for proposals; their arrival
    // must find the slot in place.
    connect(proposals_, &ProposalSupply::proposalsArrived, this, &frmEEPROM::ProposalsArrived);
    SetFixedClientSize(EepromClientWidth, EepromClientHeight);
    BuildControls();
    OnOpening();
}

void frmEEPROM::BuildControls() {
    for (int i = 0; i < PhraseCount; ++i) {
        ClickableLabel* phrase =
            MakeBorderedLabel(this, IndexedName("Phrase", i).c_str(), "", PhraseLabelRect(i));
        phrase->setWordWrap(true);
        phrase->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        connect(phrase, &ClickableLabel::clicked, this, [this, i] { OnPhraseLabelClicked(i); });
        phraseLabels[static_cast<std::size_t>(i)] = phrase;

        ClickableLabel* play =
            MakeBorderedLabel(this, IndexedName("lbs", i).c_str(),
                              (std::to_string(i) + " ").c_str(), PlayLabelRect(i));
        PaintBackground(play, palette().color(QPalette::Base));
        connect(play, &ClickableLabel::clicked, this, [this, i] { OnPlayLabelClicked(i); });
        playLabels[static_cast<std::size_t>(i)] = play;
    }
    usedLabel = MakeBorderedLabel(this, "txtUsed", "", UsedRect);
    PaintBackground(usedLabel, palette().color(QPalette::Button));

    writeButton = MakeButton(this, "btnWrite", "&Write Data to Quelvox", EepromWriteRect);
    shutUpButton =
        MakeButton(this, "btnShutUp", "Shut &Up", EepromShutUpRect, "Stop the Quelvox now.");
    doneButton = MakeButton(this, "btnDone", "&Done", EepromDoneRect);

    connect(writeButton, &QPushButton::clicked, this, &frmEEPROM::OnWriteClicked);
    connect(shutUpButton, &QPushButton::clicked, this, &frmEEPROM::OnShutUpClicked);
    connect(doneButton, &QPushButton::clicked, this, &frmEEPROM::OnDoneClicked);
}

// Keeps the bytes and the label in step, so phrases_ should be changed only through here. It does
// not recount: the caller runs ReportUsed afterwards, which lets OnOpening set all the phrases and
// count once.
void frmEEPROM::SetPhrase(int index, const std::string& text) {
    phrases_[static_cast<std::size_t>(index)] = text;
    phraseLabels[static_cast<std::size_t>(index)]->setText(TextFromBytes(text));
}

void frmEEPROM::OnOpening() {
    const EepromPhrases stored = LoadEepromPhrases(settings_);
    for (int i = 0; i < PhraseCount; ++i)
        SetPhrase(i, stored[static_cast<std::size_t>(i)]);
    // At this point the same texts as phrases_, so a phrase never edited compares equal on closing
    // and is not written.
    asRead_ = SectionAsRead(EepromSection, EepromPhraseEntries(stored));
    ReportUsed();
}

// The flag makes a second call harmless: it neither saves nor reports again.
void frmEEPROM::OnClosing() {
    if (unloaded_)
        return;
    unloaded_ = true;
    // Only the phrases edited here: another copy, or the command line's "eeprom set", may have
    // stored the others since this window opened.
    settings_.WriteChangedIniSettings(asRead_, EepromPhraseEntries(phrases_));
    TellSettingsNotSaved(settings_, dialogs_);
}

void frmEEPROM::done(int result) {
    // What this window was sending stops after the command it is in.
    link_.StopSendsFrom(this);
    // Saves for every result, so there is no closing through here that drops the edits.
    OnClosing();
    ToolWindow::done(result);
}

// Uses the proposals made so far and asks for none; ImageSize and WriteImage do the asking.
std::string frmEEPROM::GetEEPROMPhraseString() const {
    return EepromPhraseString(phrases_, *dictionary_.Entries(), proposals_->Source());
}

// Besides counting, asks for the proposals the count lacked, so the size may be provisional. Their
// arrival leads through ProposalsArrived and ReportUsed back to here, until no word is left
// without one.
std::size_t frmEEPROM::ImageSize() {
    std::vector<std::string> unproposed;
    const std::size_t size =
        EepromImageSize(phrases_, *dictionary_.Entries(), proposals_->Source(), &unproposed);
    if (!unproposed.empty())
        proposals_->Ask(unproposed);
    return size;
}

void frmEEPROM::ProposalsArrived() {
    ReportUsed();
    // The move empties waitingWrite_ before WriteImage runs. A later arrival therefore does not
    // start the same write twice, and WriteImage can park the step again if words are still
    // missing.
    if (waitingWrite_)
        WriteImage(std::move(waitingWrite_));
}

void frmEEPROM::ReportUsed() {
    // Counted with the proposals made so far; counted again as more come in.
    const int used = UsedCount(ImageSize());
    usedLabel->setText(QString::fromStdString(UsedText(used)));
    PaintIndicator(usedLabel, UsedColourOf(used));
}

void frmEEPROM::OnPhraseLabelClicked(int Index) {
    // runState_ carries the text to the editor and back. The word is cleared so that one left from
    // earlier use does not go in with the phrase.
    runState_.WordToMove.clear();
    runState_.PhraseToMove = phrases_[static_cast<std::size_t>(Index)];
    {
        // The block destroys the editor before its result is taken over.
        frmPhrase editor(link_, dialogs_, runState_, dictionary_, settings_, this);
        editor.exec();
    }
    // The editor's Done has put its Say Data here; any other way of closing it left the old
    // text.
    SetPhrase(Index, runState_.PhraseToMove);
    ReportUsed();
}

void frmEEPROM::OnPlayLabelClicked(int Index) {
    // Plays what the chip holds under that number, not the text shown.
    link_.SendToChip(std::string{CodeByte(PlayCode), CodeByte(Index)}, true, {this, {}});
}

void frmEEPROM::OnWriteClicked() {
    // The button rests, and the pointer is busy, until the write has ended.
    WriteImage(std::make_shared<BusyStep>(writeButton));
}

void frmEEPROM::WriteImage(std::shared_ptr<BusyStep> step) {
    // Held for the whole method, so that the size check and the image are made from the same
    // entries.
    const std::shared_ptr<const DictionaryEntries> entries = dictionary_.Entries();
    std::vector<std::string> unproposed;
    // An image too large is told without being made: phrases of huge expansions would take
    // long to build for nothing.
    const std::size_t size = EepromImageSize(phrases_, *entries, proposals_->Source(), &unproposed);
    // Comes before the size check because the size is not final while proposals are missing.
    // Parking the step keeps the button resting; ProposalsArrived then calls this method again,
    // which starts afresh from phrases_.
    if (!unproposed.empty()) {
        waitingWrite_ = std::move(step);
        proposals_->Ask(unproposed);
        return;
    }
    // An image of exactly the maximum size still goes out. Returning here lets go of the step
    // without anything having been sent.
    if (size > MaximumImageSize) {
        dialogs_.Ask(std::string(ImageTooLargeMessage), "Tellomat", DialogButtons::OK);
        return;
    }
    std::optional<PhraseCut> cut;
    const std::string image = EepromPhraseString(phrases_, *entries, proposals_->Source(), &cut);
    // The callback's copy of the step outlives this method and goes with the callback.
    link_.SendToChip(EepromPhraseImageWrite(image), false, {this, [step](SendEnd) {}});
    // Told only after the image has been handed to the link: a cut phrase does not hold back the
    // write.
    if (cut)
        dialogs_.Ask(SentenceOf(PhraseCutMessage(*cut)), "Tellomat", DialogButtons::OK);
}

void frmEEPROM::OnShutUpClicked() {
    link_.ShutUp();
}

void frmEEPROM::OnDoneClicked() {
    // Leads to done by way of Qt's accept, where the phrases are saved.
    accept();
}
