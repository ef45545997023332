// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/BlankEntryMenu.h"

#include "dictionary/BlankEntryProposal.h"
#include "windowkit/MenuAccessKeys.h"
#include "windowkit/TextBytes.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// How long one step asks the engine before the window has its turn: short enough that typing
// and painting do not lag, long enough that the steps cost little over the work itself.
constexpr qint64 StepMilliseconds = 15;

} // namespace

BlankEntryMenu::BlankEntryMenu(QPlainTextEdit& box) : QObject(&box), box_(box) {
    setObjectName(QStringLiteral("BlankEntryMenu"));
    box_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&box_, &QWidget::customContextMenuRequested, this, [this](QPoint point) {
        QMenu* menu = ContextMenuAt(point);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        GiveAccessKeys(*menu);
        menu->popup(box_.viewport()->mapToGlobal(point));
    });
    box_.installEventFilter(this);
    // Only noted here: the signal may come while the box is being taken down, and the next
    // step looks at the text again.
    connect(box_.document(), &QTextDocument::contentsChange, this, [this] {
        if (run_)
            run_->textChanged = true;
    });
    connect(&steps_, &QTimer::timeout, this, &BlankEntryMenu::Step);
}

QMenu* BlankEntryMenu::ContextMenuAt(QPoint point) {
    QMenu* menu = box_.createStandardContextMenu(point);
    menu->addSeparator();
    QAction* propose = menu->addAction(QStringLiteral("Propose for &Blank Entries"));
    propose->setObjectName(QStringLiteral("actProposeForBlankEntries"));
    propose->setEnabled(!run_);
    // Queued, so that the run starts after the menu has closed and owes it nothing.
    connect(propose, &QAction::triggered, this, &BlankEntryMenu::ProposeForBlankEntries,
            Qt::QueuedConnection);
    return menu;
}

void BlankEntryMenu::ProposeForBlankEntries() {
    if (run_)
        return;
    run_.emplace(box_.isReadOnly(), box_.document()->begin());
    box_.setReadOnly(true);
    steps_.start(0);
}

std::optional<std::string> BlankEntryMenu::ProposalFor(const QString& line) {
    std::string bytes = BytesFromText(line);
    const auto known = proposals_.find(bytes);
    if (known != proposals_.end())
        return known->second;
    std::optional<std::string> proposal = BlankEntryProposal(bytes);
    proposals_.emplace(std::move(bytes), proposal);
    return proposal;
}

void BlankEntryMenu::Step() {
    if (run_->textChanged) {
        run_->textChanged = false;
        run_->next = box_.document()->begin();
        run_->fills.clear();
    }
    QElapsedTimer clock;
    clock.start();
    // At least one line a step, however slow the engine.
    do {
        if (!run_->next.isValid()) {
            Finish();
            return;
        }
        if (std::optional<std::string> proposal = ProposalFor(run_->next.text()))
            run_->fills.push_back({run_->next.blockNumber(), std::move(*proposal)});
        run_->next = run_->next.next();
    } while (clock.elapsed() < StepMilliseconds);
}

void BlankEntryMenu::Finish() {
    steps_.stop();
    const std::vector<Fill> fills = std::move(run_->fills);
    box_.setReadOnly(run_->wasReadOnly);
    run_.reset();
    proposals_.clear();
    QTextDocument* document = box_.document();
    QTextCursor edit(document);
    edit.beginEditBlock();
    for (const Fill& fill : fills) {
        const QTextBlock block = document->findBlockByNumber(fill.blockNumber);
        const QString line = block.text();
        // Only the value changes: the key and the line's place stay as they are.
        const int valueStart = block.position() + static_cast<int>(line.indexOf(u'=')) + 1;
        edit.setPosition(valueStart);
        edit.setPosition(block.position() + static_cast<int>(line.size()), QTextCursor::KeepAnchor);
        edit.insertText(QString::fromStdString(fill.proposal));
    }
    edit.endEditBlock();
}

void BlankEntryMenu::CallOff() {
    steps_.stop();
    box_.setReadOnly(run_->wasReadOnly);
    run_.reset();
    proposals_.clear();
}

bool BlankEntryMenu::eventFilter(QObject* watched, QEvent* event) {
    // The editor closing hides the box; a minimised window's hide comes from the system and
    // leaves the run going.
    if (watched == &box_ && event->type() == QEvent::Hide && !event->spontaneous() && run_)
        CallOff();
    return QObject::eventFilter(watched, event);
}
