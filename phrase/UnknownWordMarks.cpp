#include "phrase/UnknownWordMarks.h"

#include "dictionary/Pronunciation.h"
#include "phrase/DictionaryMessages.h"
#include "platform/Dialogs.h"
#include "platform/MenuAccessKeys.h"
#include "platform/SpeechEngine.h"
#include "platform/TextBytes.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

// The box's text with one character for each of the box's positions: what is not ASCII can be
// no word character, so it stands as a character of no class and every word keeps its place.
std::string PositionText(const QString& text) {
    std::string positions;
    positions.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text)
        positions += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x01';
    return positions;
}

QTextCharFormat MarkFormat() {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

} // namespace

UnknownWordMarks::UnknownWordMarks(QPlainTextEdit& box, DictionaryFile& dictionary,
                                   Dialogs& dialogs, Actions actions)
    : QObject(&box), box_(box), dictionary_(dictionary), dialogs_(dialogs),
      actions_(std::move(actions)) {
    setObjectName(QStringLiteral("UnknownWordMarks"));
    box_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&box_, &QPlainTextEdit::textChanged, this, &UnknownWordMarks::Update);
    connect(&box_, &QWidget::customContextMenuRequested, this, &UnknownWordMarks::ShowContextMenu);
    // The notice comes on the thread that parsed the file; the marks are made on the window's.
    dictionaryListener_ = dictionary_.AddListener([this] {
        QMetaObject::invokeMethod(this, &UnknownWordMarks::Update, Qt::QueuedConnection);
    });
    Update();
}

UnknownWordMarks::~UnknownWordMarks() {
    dictionary_.RemoveListener(dictionaryListener_);
}

void UnknownWordMarks::Update() {
    marked_ = UnknownWords(PositionText(box_.toPlainText()), dictionary_);
    QList<QTextEdit::ExtraSelection> selections;
    selections.reserve(static_cast<qsizetype>(marked_.size()));
    const QTextCharFormat format = MarkFormat();
    for (const SayDataWord& word : marked_) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(box_.document());
        selection.cursor.setPosition(static_cast<int>(word.begin));
        selection.cursor.setPosition(static_cast<int>(word.end), QTextCursor::KeepAnchor);
        selection.format = format;
        selections.push_back(selection);
    }
    box_.setExtraSelections(selections);
}

std::optional<SayDataWord> UnknownWordMarks::MarkAt(int position) const {
    for (const SayDataWord& word : marked_)
        if (static_cast<std::size_t>(position) >= word.begin &&
            static_cast<std::size_t>(position) <= word.end)
            return word;
    return std::nullopt;
}

QMenu* UnknownWordMarks::ContextMenuAt(QPoint point) {
    QMenu* menu = box_.createStandardContextMenu(point);
    const std::optional<SayDataWord> word = MarkAt(box_.cursorForPosition(point).position());
    if (!word)
        return menu;
    const std::string proposal = ProposeSayData(word->word);
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    // Without the speech engine there is nothing to propose for any word: the menu says why.
    if (const std::string failure = SpeechEngine::Shared().StartFailure(); !failure.empty()) {
        auto* none = new QAction(QStringLiteral("&No proposal: the speech engine cannot start: ") +
                                     TextFromBytes(failure),
                                 menu);
        none->setObjectName(QStringLiteral("actNoProposal"));
        none->setEnabled(false);
        menu->insertAction(first, none);
        menu->insertSeparator(first);
        return menu;
    }

    // Each action runs once its menu has closed, queued to the marks with what it needs taken
    // by value: the menu deletes itself on closing, and a send lets window events run, so
    // nothing may run inside the menu's signal or reach back into the menu.
    auto* add = new QAction(
        QStringLiteral("&Add to Dictionary as ") + QString::fromStdString(proposal), menu);
    add->setObjectName(QStringLiteral("actAddProposal"));
    connect(
        add, &QAction::triggered, this,
        [this, word = word->word, proposal] { AddToDictionary(word, proposal); },
        Qt::QueuedConnection);
    auto* say = new QAction(QStringLiteral("Say Pr&oposal"), menu);
    say->setObjectName(QStringLiteral("actSayProposal"));
    connect(
        say, &QAction::triggered, this, [this, proposal] { actions_.say(proposal); },
        Qt::QueuedConnection);
    auto* edit = new QAction(QStringLiteral("&Edit Proposal"), menu);
    edit->setObjectName(QStringLiteral("actEditProposal"));
    connect(
        edit, &QAction::triggered, this,
        [this, word = *word, proposal] { EditProposal(word, proposal); }, Qt::QueuedConnection);
    // A word that espeak-ng gives no chip sounds for has nothing to propose.
    for (QAction* action : {add, say, edit})
        action->setEnabled(!proposal.empty());

    menu->insertActions(first, {add, say, edit});
    menu->insertSeparator(first);
    return menu;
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
    Update();
}

void UnknownWordMarks::EditProposal(const SayDataWord& word, const std::string& proposal) {
    const QString text = box_.toPlainText();
    const QString wordText =
        text.mid(static_cast<qsizetype>(word.begin), static_cast<qsizetype>(word.end - word.begin));
    if (text.trimmed() != wordText &&
        dialogs_.Ask("Replace the Say Data with the proposal for " + word.word + "?", "Tellomat",
                     DialogButtons::YesNo) != DialogAnswer::Yes)
        return;
    actions_.setWordBox(word.word);
    // Through the cursor, so that Undo brings the old Say Data back.
    QTextCursor cursor(box_.document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(QString::fromStdString(proposal));
    box_.setTextCursor(cursor);
    box_.setFocus();
}
