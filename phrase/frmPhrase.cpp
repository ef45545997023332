// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/frmPhrase.h"

#include "codes/CodeList.h"
#include "codes/CodeTable.h"
#include "codes/CodeText.h"
#include "codes/frmCodes.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/EncodeSayData.h"
#include "files/Dialogs.h"
#include "files/SettingsFile.h"
#include "link/ChipLink.h"
#include "phrase/DictionaryMessages.h"
#include "phrase/PaletteClick.h"
#include "phrase/ProposalSupply.h"
#include "phrase/SayDataInsertion.h"
#include "phrase/UnknownWordMarks.h"
#include "phrase/WordWalk.h"
#include "program/RunState.h"
#include "text/NumberBoxRule.h"
#include "text/PlainText.h"
#include "windowkit/BusyCursor.h"
#include "windowkit/BusyStep.h"
#include "windowkit/ClickableLabel.h"
#include "windowkit/FocusLineEdit.h"
#include "windowkit/PaletteCell.h"
#include "windowkit/WrappingButton.h"
#include "windowkit/WrappingCheckBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// The Say Data box marks line ends in a selection with the paragraph separator.
QString WithLineBreaks(QString text) {
    // selectedText() puts U+2029 between lines where toPlainText() puts a newline; after this both
    // ways of reading the box give the same line ends.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

// The order of the body matters: the controls must exist before they are connected, and the
// connections must stand before OnOpening moves the sliders, because the value boxes get their
// numbers from the sliders' signals.
frmPhrase::frmPhrase(ChipLink& link, Dialogs& dialogs, RunState& runState,
                     DictionaryFile& dictionary, SettingsFile& settings, QWidget* parent)
    // The window has no Cancel: Escape would throw away the Say Data being composed.
    : ToolWindow(parent, "frmPhrase", " Quelvox Phrase Editor", EscapeKey::DoesNothing),
      link_(link), dialogs_(dialogs), runState_(runState), dictionary_(dictionary),
      settings_(settings) {
    BuildLayout();
    // Made after the controls, so that it goes after them: the marks in the Say Data box use
    // it to the last.
    proposals_ = new ProposalSupply(settings_, this);
    ConnectHandlers();
    connect(proposals_, &ProposalSupply::proposalsArrived, this, &frmPhrase::ProposalsArrived);
    // Words the dictionary says nothing for are underlined, a proposal in their context menu.
    new UnknownWordMarks(
        *sayDataBox, dictionary_, settings_, *proposals_, dialogs_,
        {[this](const std::string& sounds) { SayThisAllophoneList(sounds); },
         [this](const std::string& word) { wordBox->setText(TextFromBytes(word)); }});
    OnOpening();
}

void frmPhrase::ConnectHandlers() {
    for (auto& [index, cell] : paletteCells) {
        const int Index = index;
        connect(cell, &ClickableLabel::clicked, this,
                [this, Index] { OnPaletteCellClicked(Index); });
        connect(cell, &ClickableLabel::doubleClicked, this,
                [this, Index] { OnPaletteCellDoubleClicked(Index); });
    }
    for (int i = 0; i < 4; ++i) {
        // The same number i serves as the setting and as the place in the arrays, so PlaceOf must
        // give i back for the setting cast from it; otherwise a slider would fill another
        // setting's box.
        const auto setting = static_cast<VoiceSettingIndex>(i);
        const auto at = static_cast<std::size_t>(i);
        connect(voiceSliders[at], &QSlider::valueChanged, this,
                [this, setting] { OnVoiceSliderChanged(setting); });
        // sliderMoved comes during a drag even if tracking is off and valueChanged waits for the
        // release, so the box follows the handle all the way.
        connect(voiceSliders[at], &QSlider::sliderMoved, this,
                [this, at](int value) { voiceBoxes[at]->setText(QString::number(value)); });
        connect(voiceBoxes[at], &FocusLineEdit::focusLost, this,
                [this, setting] { OnVoiceBoxFocusLost(setting); });
        connect(voiceLabels[at], &ClickableLabel::doubleClicked, this,
                [this, setting] { OnVoiceLabelDoubleClicked(setting); });
    }
    connect(sayItButton, &QPushButton::clicked, this, &frmPhrase::OnSayItClicked);
    connect(saySelectionButton, &QPushButton::clicked, this, &frmPhrase::OnSaySelectionClicked);
    connect(clearButton, &QPushButton::clicked, this, &frmPhrase::OnClearClicked);
    connect(viewCodesButton, &QPushButton::clicked, this, &frmPhrase::OnViewCodesClicked);
    connect(viewSelectionCodesButton, &QPushButton::clicked, this,
            &frmPhrase::OnViewSelectionCodesClicked);
    connect(shutUpButton, &QPushButton::clicked, this, &frmPhrase::OnShutUpClicked);
    connect(doneButton, &QPushButton::clicked, this, &frmPhrase::OnDoneClicked);
    connect(loadInsertButton, &QPushButton::clicked, this, &frmPhrase::OnLoadInsertClicked);
    connect(loadOverwriteButton, &QPushButton::clicked, this, &frmPhrase::OnLoadOverwriteClicked);
    connect(saveWordButton, &QPushButton::clicked, this, &frmPhrase::OnSaveWordClicked);
    connect(nextWordButton, &QPushButton::clicked, this, &frmPhrase::OnNextWordClicked);
}

// Takes over the word and phrase left in runState_; an empty one leaves its box alone. The
// encoding found for each is kept, so that OnDoneClicked can write the text back in the encoding
// it came in.
void frmPhrase::OnOpening() {
    if (!runState_.WordToMove.empty()) {
        wordEncoding_ = DetectEncoding(runState_.WordToMove);
        wordBox->setText(TextFromBytes(runState_.WordToMove, wordEncoding_));
    }
    if (!runState_.PhraseToMove.empty()) {
        sayDataEncoding_ = DetectEncoding(runState_.PhraseToMove);
        sayDataBox->setPlainText(TextFromBytes(runState_.PhraseToMove, sayDataEncoding_));
    }
    SetDefaults();
    applyBeforeSoundsBox->setChecked(true);
    applyBeforeSayDataBox->setChecked(true);
}

// The busy state lasts as long as somebody holds the pointer: the end callback does nothing but
// hold a copy, so it ends when the link lets go of the callback. A caller that was already busy
// translating hands its own object in, and the button then stays at rest without a gap.
void frmPhrase::Send(const std::string& codes, QPushButton* button, std::shared_ptr<void> busy) {
    // The pointer is busy, and the button rests, until the send has ended.
    if (!busy)
        busy = button ? std::shared_ptr<void>(std::make_shared<BusyStep>(button))
                      : std::shared_ptr<void>(std::make_shared<BusyCursor>());
    link_.SendToChip(codes, true, {this, [busy](SendEnd) {}});
}

void frmPhrase::done(int result) {
    // Nobody is left to hear the rest or to press Shut Up: what the chip holds plays out, the
    // rest of this window's sends is not sent.
    link_.StopSendsFrom(this);
    ToolWindow::done(result);
}

// ActivationChange comes when the window loses activation as well as when it gains it, so
// isActiveWindow() is needed to pick out the gain.
void frmPhrase::changeEvent(QEvent* event) {
    ToolWindow::changeEvent(event);
    // Each time the window becomes active the user can type Say Data at once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        sayDataBox->setFocus();
}

// ---- Voice controls

std::string frmPhrase::GetControlCodes() const {
    using enum VoiceSettingIndex;
    // The sliders are read, not the boxes: a number still being typed does not count until its box
    // loses focus. All four arguments are plain ints, so the compiler would not notice two of them
    // swapped.
    return VoiceControlPrefix(
        voiceSliders[PlaceOf(Volume)]->value(), voiceSliders[PlaceOf(Speed)]->value(),
        voiceSliders[PlaceOf(Pitch)]->value(), voiceSliders[PlaceOf(Bend)]->value());
}

// Only the sliders are set; each one that moves fills its box through OnVoiceSliderChanged.
void frmPhrase::SetDefaults() {
    using enum VoiceSettingIndex;
    for (VoiceSettingIndex setting : {Volume, Pitch, Speed, Bend})
        voiceSliders[PlaceOf(setting)]->setValue(VoiceSettingOf(setting).defaultValue);
}

void frmPhrase::OnVoiceSliderChanged(VoiceSettingIndex setting) {
    voiceBoxes[PlaceOf(setting)]->setText(QString::number(voiceSliders[PlaceOf(setting)]->value()));
}

void frmPhrase::OnVoiceBoxFocusLost(VoiceSettingIndex setting) {
    FocusLineEdit* box = voiceBoxes[PlaceOf(setting)];
    const NumberBoxOutcome typed =
        ApplyNumberBoxRule(BytesFromText(box->text()), VoiceSettingOf(setting).maximum);
    // setValue() gives no signal when the value stays the same, so a corrected text is put into
    // the box here and not left to OnVoiceSliderChanged.
    if (typed.text)
        box->setText(QString::fromStdString(*typed.text));
    voiceSliders[PlaceOf(setting)]->setValue(typed.sliderValue);
}

void frmPhrase::OnVoiceLabelDoubleClicked(VoiceSettingIndex setting) {
    OnVoiceBoxFocusLost(setting); // a value typed but not yet applied goes in first
    // With the slider at 5 this inserts the code's name followed by " \5".
    InsertIntoSayData(CodeName(VoiceSettingOf(setting).code) + " \\" +
                      std::to_string(voiceSliders[PlaceOf(setting)]->value()));
}

// ---- Say Data

void frmPhrase::InsertIntoSayData(const std::string& text) {
    QTextCursor cursor = sayDataBox->textCursor();
    // The raw text has one UTF-16 unit for each cursor position, so the selection's ends can be
    // used directly as indexes into it. The range that comes back may differ from the selection,
    // which is why it is selected anew below.
    const SayDataInsertion insertion = InsertIntoSayDataAt(
        sayDataBox->document()->toRawText().toStdU16String(), cursor.selectionStart(),
        cursor.selectionEnd(), TextFromBytes(text).toStdU16String());
    // The first call moves both ends of the cursor, the second only its free end; insertText()
    // then replaces what lies between as one step for Undo.
    cursor.setPosition(insertion.from);
    cursor.setPosition(insertion.to, QTextCursor::KeepAnchor);
    cursor.insertText(QString::fromStdU16String(insertion.text));
    // textCursor() gave a copy, so the box's own cursor moves only here. It ends up behind the new
    // text, and a further insertion follows this one.
    sayDataBox->setTextCursor(cursor);
}

std::string frmPhrase::SayDataBytes(bool selectionOnly) const {
    const QString text = selectionOnly ? WithLineBreaks(sayDataBox->textCursor().selectedText())
                                       : sayDataBox->toPlainText();
    return BytesFromText(text, sayDataEncoding_);
}

std::string frmPhrase::SayDataPrefix() const {
    return applyBeforeSayDataBox->isChecked() ? GetControlCodes() : "";
}

TranslatedSayData frmPhrase::SayDataTranslation(const std::string& sayData) const {
    TranslatedSayData translated =
        TranslateAndEncodeSayData(sayData, *dictionary_.Entries(), proposals_->Source());
    // The prefix goes in after the translation, since it is already codes. It is read from the
    // sliders now: Say Data that waited for proposals gets the settings as they stand when it is
    // finally translated.
    translated.codes.insert(0, SayDataPrefix());
    return translated;
}

// Called only for a translation that is going to be used, so a first attempt that still lacks
// proposals does not bring up the message.
void frmPhrase::TellTranslationCut(TranslationCut cut) {
    if (cut != TranslationCut::None)
        dialogs_.Ask(SentenceOf(TranslationCutMessage(cut)), "Tellomat", DialogButtons::OK);
}

// Hands the translation to then, at once if no proposal is lacking, otherwise later from
// ProposalsArrived. What then captures must therefore outlive the caller's own call: no references
// to its locals.
void frmPhrase::Translated(bool selectionOnly, QPushButton* button, WithTranslation then) {
    std::shared_ptr<void> busy = button ? std::shared_ptr<void>(std::make_shared<BusyStep>(button))
                                        : std::shared_ptr<void>(std::make_shared<BusyCursor>());
    std::string sayData = SayDataBytes(selectionOnly);
    TranslatedSayData translated = SayDataTranslation(sayData);
    if (translated.notes.unproposed.empty()) {
        TellTranslationCut(translated.cut);
        then(std::move(translated), std::move(busy));
        return;
    }
    // The Say Data as it was when the button was pressed is said once the proposals are in.
    waiting_.push_back({std::move(sayData), std::move(busy), std::move(then)});
    // Asked only after the entry is in the queue, so that the answer finds it there however soon
    // it comes.
    proposals_->Ask(translated.notes.unproposed);
}

// Works through the waiting presses in the order they were made and stops at the first that still
// lacks a proposal. With three waiting and the second lacking one, the first runs, and the second
// and third stay for the next arrival.
void frmPhrase::ProposalsArrived() {
    while (!waiting_.empty()) {
        TranslatedSayData translated = SayDataTranslation(waiting_.front().sayData);
        if (!translated.notes.unproposed.empty()) {
            proposals_->Ask(translated.notes.unproposed);
            return;
        }
        // The entry leaves the queue before its callback runs. The callback may open the listing
        // window, whose event loop can deliver proposalsArrived and enter this method again; an
        // entry still in the queue would then be run twice.
        WaitingTranslation ready = std::move(waiting_.front());
        waiting_.pop_front();
        TellTranslationCut(translated.cut);
        ready.then(std::move(translated), std::move(ready.busy));
    }
}

// Takes mnemonic text and encodes it directly, without the dictionary or proposals, so it never
// has to wait. The marks' menu uses it to play a proposal.
void frmPhrase::SayThisAllophoneList(const std::string& zAllophoneList) {
    Send(SayDataPrefix() + EncodeCodeText(zAllophoneList));
}

void frmPhrase::OnSayItClicked() {
    SaySayData(sayItButton, false);
}
void frmPhrase::OnSaySelectionClicked() {
    SaySayData(saySelectionButton, true);
}

void frmPhrase::SaySayData(QPushButton* button, bool selectionOnly) {
    Translated(selectionOnly, button,
               [this, button](TranslatedSayData translated, std::shared_ptr<void> busy) {
                   if (const std::string note = ProposalNote(translated.notes.spans); !note.empty())
                       link_.NoteForMonitor(note);
                   // Passing busy on keeps the button at rest from the press to the end of the
                   // send, with the wait for proposals included.
                   Send(translated.codes, button, std::move(busy));
               });
    sayDataBox->setFocus();
}

void frmPhrase::OnClearClicked() {
    // clear() also drops the box's undo history, so Undo does not bring this text back.
    sayDataBox->clear();
    sayDataBox->setFocus();
}

void frmPhrase::OnViewCodesClicked() {
    ListCodes(viewCodesButton, false);
}
void frmPhrase::OnViewSelectionCodesClicked() {
    ListCodes(viewSelectionCodesButton, true);
}

void frmPhrase::ListCodes(QPushButton* button, bool selectionOnly) {
    // The button rests while the listing is made; the listing window is shown after.
    Translated(selectionOnly, button,
               [this](TranslatedSayData translated, std::shared_ptr<void> busy) {
                   // The listing's exec() returns only when that window closes, so the busy object
                   // is let go first; otherwise the button would stay at rest until then.
                   busy.reset();
                   sayDataBox->setFocus();
                   ShowThisCodeList(translated.codes);
               });
}

void frmPhrase::ShowThisCodeList(const std::string& zQuelvoxCodes) {
    // The listing stays in runState_ after its window has closed, until the next one replaces it.
    runState_.QuelvoxCodes = CodeListText(zQuelvoxCodes);
    frmCodes codes(runState_.QuelvoxCodes, this);
    codes.exec();
}

void frmPhrase::OnShutUpClicked() {
    link_.ShutUp();
    sayDataBox->setFocus();
}

// The texts go back to runState_ here and not in done(). Empty boxes are stored too, and OnOpening
// then takes them as nothing to bring in.
void frmPhrase::OnDoneClicked() {
    runState_.WordToMove = BytesFromText(wordBox->text(), wordEncoding_);
    runState_.PhraseToMove = BytesFromText(sayDataBox->toPlainText(), sayDataEncoding_);
    accept();
}

// ---- Sound palette

QLineEdit* frmPhrase::ValueBoxOf(int code) const {
    // A code that takes no value gives nullptr, so callers must test the result.
    const std::optional<ValueBox> box = ValueBoxOfCode(code);
    return box ? valueBoxes.at(*box) : nullptr;
}

// Gathers the state of the controls into click, lets PaletteClick decide what it means, and then
// applies the outcome to the sliders, the repeat flag and the chip.
void frmPhrase::OnPaletteCellClicked(int Index) {
    const PaletteEntry* entry = FindPaletteEntry(Index);
    if (!entry)
        return;
    PaletteClickState click;
    click.code = FindCode("\\" + entry->caption);
    // Copied before the flag is cleared below; PaletteClick would otherwise never see a pending
    // repeat.
    click.repeatPending = runState_.RepeatPending;
    click.applyControls = applyBeforeSoundsBox->isChecked();
    click.controlCodes = GetControlCodes();
    if (QLineEdit* box = ValueBoxOf(click.code))
        click.valueBoxText = BytesFromText(box->text());

    // A pending repeat is used up by this click, even one that is called off.
    runState_.RepeatPending = false;
    if (click.code == WaitCode &&
        dialogs_.Ask(WaitWarningText(), "Notice", DialogButtons::OKCancel) != DialogAnswer::OK)
        return;
    const PaletteClickCodes sent = PaletteClick(click);
    if (sent.resetVoice)
        SetDefaults();
    // Comes after the reset, which would otherwise put the default pitch over this one.
    if (sent.pitch)
        voiceSliders[PlaceOf(VoiceSettingIndex::Pitch)]->setValue(*sent.pitch);
    runState_.RepeatPending = sent.repeatPending;
    // The sliders moved above send nothing themselves; their handlers only fill the boxes.
    Send(sent.codes);
}

void frmPhrase::OnPaletteCellDoubleClicked(int Index) {
    const PaletteEntry* entry = FindPaletteEntry(Index);
    if (!entry)
        return;
    std::string text = "\\" + entry->caption;
    if (QLineEdit* box = ValueBoxOf(FindCode(text)))
        text += " \\" + BytesFromText(box->text());
    InsertIntoSayData(text);
}

// ---- Dictionary

void frmPhrase::LoadDictionaryWords() {
    // Each insertion leaves the cursor behind its text, so the words' Say Data lands in the order
    // of the words. A word without an entry reads as the empty default.
    for (const std::string& word : WordBoxWords(BytesFromText(wordBox->text(), wordEncoding_)))
        InsertIntoSayData(dictionary_.ReadDictionaryEntry(DictionarySection, word, ""));
    sayDataBox->setFocus();
}

void frmPhrase::OnLoadInsertClicked() {
    LoadDictionaryWords();
}

void frmPhrase::OnLoadOverwriteClicked() {
    sayDataBox->clear();
    LoadDictionaryWords();
}

void frmPhrase::OnSaveWordClicked() {
    // Only blanks inside the word are left after trimming. A key with such a blank could not be
    // loaded again, because LoadDictionaryWords splits the box's text at blanks. An empty word box
    // saves nothing and says nothing.
    const std::string word(TrimBlanks(BytesFromText(wordBox->text(), wordEncoding_)));
    if (word.find(' ') != std::string::npos) {
        dialogs_.Ask("Cannot save mutil-word Dictionary entries.  Remove the spaces and try again.",
                     "Tellomat", DialogButtons::OK);
    } else if (!word.empty() &&
               !dictionary_.WriteDictionaryEntry(DictionarySection, word, SayDataBytes(false))) {
        // The old file is intact and the Say Data is still in its box; the user must know
        // that the word has not reached the file.
        dialogs_.Ask(DictionaryEntryNotSaved, "Tellomat", DialogButtons::OK);
    }
    sayDataBox->setFocus();
}

bool frmPhrase::GetNextWord() {
    const std::string next =
        NextWalkWord(dictionary_.Path(), BytesFromText(wordBox->text(), wordEncoding_));
    // Set before loading, because LoadDictionaryWords takes its word from this box, and the next
    // step of the walk starts from it. When no key can be reached the box is left empty and the
    // Say Data stays as it was.
    wordBox->setText(TextFromBytes(next));
    if (next.empty())
        return false;
    sayDataBox->clear();
    LoadDictionaryWords();
    return true;
}

// Says the new word as soon as it is loaded. No button is passed, so only the pointer shows that
// the window is busy.
void frmPhrase::OnNextWordClicked() {
    if (GetNextWord())
        Translated(false, nullptr,
                   [this](TranslatedSayData translated, std::shared_ptr<void> busy) {
                       Send(translated.codes, nullptr, std::move(busy));
                   });
}
