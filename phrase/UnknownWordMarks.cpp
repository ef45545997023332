// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/UnknownWordMarks.h"

#include "dictionary/Pronunciation.h"
#include "files/Dialogs.h"
#include "files/SettingsFile.h"
#include "phrase/DictionaryMessages.h"
#include "phrase/ProposalSupply.h"
#include "speech/SpeechEngine.h"
#include "windowkit/MenuAccessKeys.h"
#include "windowkit/TextBytes.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolTip>

namespace {

// The box's text with one character for each of the box's positions: what is not ASCII can be
// no word character, so it stands as a character of no class and every word keeps its place.
std::string PositionText(const QString& text) {
    // One character per UTF-16 unit keeps the positions equal; in UTF-8 an "é" would take two
    // bytes and shift all later marks.
    std::string positions;
    positions.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text)
        positions += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x01';
    return positions;
}

// What says nothing is wavy and red, as a misspelt word; what a proposal says is said, and
// only dotted.
QTextCharFormat MarkFormat(WordSaid said) {
    QTextCharFormat format;
    if (said == WordSaid::ByProposal) {
        format.setUnderlineStyle(QTextCharFormat::DotLine);
        format.setUnderlineColor(Qt::darkBlue);
    } else {
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(Qt::red);
    }
    return format;
}

// A plain word has a proposal to offer; a mnemonic that gives no code has none.
bool IsPlainWord(WordSaid said) {
    return said != WordSaid::NamesNoCode && said != WordSaid::NumberAbove255;
}

// The tooltip's sentence: "hello is not in the dictionary; said by its proposal." with a
// capital where the word has none.
QString TooltipOf(const WordSpan& span) {
    return TextFromBytes(WordSpanMessage(span)) + QLatin1Char('.');
}

} // namespace

UnknownWordMarks::UnknownWordMarks(QPlainTextEdit& box, DictionaryFile& dictionary,
                                   SettingsFile& settings, ProposalSupply& proposals,
                                   Dialogs& dialogs, Actions actions)
    : QObject(&box), box_(box), dictionary_(dictionary), settings_(settings), proposals_(proposals),
      dialogs_(dialogs), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("UnknownWordMarks"));
    box_.setContextMenuPolicy(Qt::CustomContextMenu);
    viewport_ = box_.viewport();
    viewport_->installEventFilter(this);
    connect(&box_, &QPlainTextEdit::textChanged, this, &UnknownWordMarks::Update);
    connect(&proposals_, &ProposalSupply::proposalsArrived, this, &UnknownWordMarks::Update);
    connect(&box_, &QWidget::customContextMenuRequested, this, &UnknownWordMarks::ShowContextMenu);
    // The notice comes on the thread that parsed the file; the marks are made on the window's.
    dictionaryListener_ = dictionary_.AddListener([this] {
        QMetaObject::invokeMethod(this, &UnknownWordMarks::Update, Qt::QueuedConnection);
    });
    Update();
}

UnknownWordMarks::~UnknownWordMarks() {
    // The listener captured this, so it must not stay registered beyond the object's life.
    dictionary_.RemoveListener(dictionaryListener_);
}

void UnknownWordMarks::Update() {
    TranslationNotes notes = CountTranslatedCodes(PositionText(box_.toPlainText()),
                                                  *dictionary_.Entries(), {}, proposals_.Source())
                                 .notes;
    // Words whose proposals are not made yet say nothing until they are; the marks come again
    // then.
    if (!notes.unproposed.empty())
        proposals_.Ask(notes.unproposed);
    marked_ = std::move(notes.spans);
    QList<QTextEdit::ExtraSelection> selections;
    selections.reserve(static_cast<qsizetype>(marked_.size()));
    const QTextCharFormat proposed = MarkFormat(WordSaid::ByProposal);
    const QTextCharFormat nothing = MarkFormat(WordSaid::NotInDictionary);
    std::size_t markedUpTo = 0;
    for (const WordSpan& word : marked_) {
        // A mnemonic with two tokens that give no code is one word to mark.
        if (word.end <= markedUpTo)
            continue;
        markedUpTo = word.end;
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(box_.document());
        selection.cursor.setPosition(static_cast<int>(word.begin));
        selection.cursor.setPosition(static_cast<int>(word.end), QTextCursor::KeepAnchor);
        selection.format = word.said == WordSaid::ByProposal ? proposed : nothing;
        selections.push_back(selection);
    }
    box_.setExtraSelections(selections);
}

std::optional<WordSpan> UnknownWordMarks::MarkAt(int position) const {
    for (const WordSpan& word : marked_)
        if (static_cast<std::size_t>(position) >= word.begin &&
            static_cast<std::size_t>(position) <= word.end)
            return word;
    return std::nullopt;
}

bool UnknownWordMarks::eventFilter(QObject* watched, QEvent* event) {
    // The viewport as it was found at the start: events come to it while the box is being
    // destroyed, when the box can no longer be asked for it.
    if (event->type() != QEvent::ToolTip || watched != viewport_)
        return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QTextCursor at = box_.cursorForPosition(help->pos());
    // Only a point on the word's own characters, not the blank beside it.
    const std::optional<WordSpan> word = MarkAt(at.position());
    if (word && box_.cursorRect(at).adjusted(-2, 0, 2, 0).contains(help->pos()))
        QToolTip::showText(help->globalPos(), TooltipOf(*word), viewport_);
    else
        QToolTip::hideText();
    return true;
}

QMenu* UnknownWordMarks::ContextMenuAt(QPoint point) {
    QMenu* menu = box_.createStandardContextMenu(point);
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    // The setting's item runs once the menu has closed, as the proposal's actions do.
    auto* sayProposals = new QAction(QStringLiteral("Say &Missing Words by Their Proposals"), menu);
    sayProposals->setObjectName(QStringLiteral("actSayProposals"));
    sayProposals->setCheckable(true);
    sayProposals->setChecked(proposals_.On());
    connect(sayProposals, &QAction::triggered, this, &UnknownWordMarks::ToggleSayProposals,
            Qt::QueuedConnection);
    menu->insertAction(first, sayProposals);
    menu->insertSeparator(first);
    const std::optional<WordSpan> word = MarkAt(box_.cursorForPosition(point).position());
    if (word && IsPlainWord(word->said))
        AddProposalActions(*menu, sayProposals, *word);
    return menu;
}

void UnknownWordMarks::AddProposalActions(QMenu& menu, QAction* before, const WordSpan& word) {
    const std::string proposal = ProposeSayData(word.word);
    // Without the speech engine there is nothing to propose for any word: the menu says why.
    if (const std::string failure = SpeechEngine::Shared().StartFailure(); !failure.empty()) {
        auto* none = new QAction(QStringLiteral("&No proposal: the speech engine cannot start: ") +
                                     TextFromBytes(failure),
                                 &menu);
        none->setObjectName(QStringLiteral("actNoProposal"));
        none->setEnabled(false);
        menu.insertAction(before, none);
        menu.insertSeparator(before);
        return;
    }

    // Each action runs once its menu has closed, queued to the marks with what it needs taken
    // by value: the menu deletes itself on closing, and a send lets window events run, so
    // nothing may run inside the menu's signal or reach back into the menu.
    auto* add = new QAction(
        QStringLiteral("&Add to Dictionary as ") + QString::fromStdString(proposal), &menu);
    add->setObjectName(QStringLiteral("actAddProposal"));
    connect(
        add, &QAction::triggered, this,
        [this, word = word.word, proposal] { AddToDictionary(word, proposal); },
        Qt::QueuedConnection);
    auto* say = new QAction(QStringLiteral("Say Pr&oposal"), &menu);
    say->setObjectName(QStringLiteral("actSayProposal"));
    connect(
        say, &QAction::triggered, this, [this, proposal] { actions_.say(proposal); },
        Qt::QueuedConnection);
    auto* edit = new QAction(QStringLiteral("&Edit Proposal"), &menu);
    edit->setObjectName(QStringLiteral("actEditProposal"));
    connect(
        edit, &QAction::triggered, this,
        [this, word = SayDataWord{word.word, word.begin, word.end}, proposal] {
            EditProposal(word, proposal);
        },
        Qt::QueuedConnection);
    // A word that espeak-ng gives no chip sounds for has nothing to propose.
    for (QAction* action : {add, say, edit})
        action->setEnabled(!proposal.empty());

    menu.insertActions(before, {add, say, edit});
    menu.insertSeparator(before);
}

void UnknownWordMarks::ToggleSayProposals() {
    proposals_.SetOn(!proposals_.On());
    TellSettingsNotSaved(settings_, dialogs_);
    Update();
}

void UnknownWordMarks::ShowContextMenu(QPoint point) {
    QMenu* menu = ContextMenuAt(point);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    GiveAccessKeys(*menu);
    menu->popup(box_.viewport()->mapToGlobal(point));
}

void UnknownWordMarks::AddToDictionary(const std::string& word, const std::string& proposal) {
    if (!dictionary_.WriteDictionaryEntry(DictionarySection, word, proposal))
        dialogs_.Ask(DictionaryEntryNotSaved, "Tellomat", DialogButtons::OK);
    // Runs after a failure too; the mark goes only if the dictionary now knows the word.
    Update();
}

void UnknownWordMarks::EditProposal(const SayDataWord& word, const std::string& proposal) {
    const QString text = box_.toPlainText();
    const QString wordText =
        text.mid(static_cast<qsizetype>(word.begin), static_cast<qsizetype>(word.end - word.begin));
    // A box holding just this word, such as "hello ", is replaced without asking; "hello world"
    // brings the question.
    if (text.trimmed() != wordText &&
        dialogs_.Ask("Replace the Say Data with the proposal for " + word.word + "?", "Tellomat",
                     DialogButtons::YesNo) != DialogAnswer::Yes)
        return;
    actions_.setWordBox(word.word);
    // Through the cursor, so that Undo brings the old Say Data back.
    QTextCursor cursor(box_.document());
    cursor.select(QTextCursor::Document);
    // Replaces the selected text and fires textChanged, so the marks follow.
    cursor.insertText(QString::fromStdString(proposal));
    box_.setTextCursor(cursor);
    box_.setFocus();
}
