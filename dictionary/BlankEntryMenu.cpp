/*
 * Extends a text box's standard context menu with an action that fills in blank entries. A menu
 * request builds a fresh menu through ContextMenuAt, and choosing the action passes each line of
 * the document to BlankEntryProposal; lines without a proposal are left untouched.
 */
#include "dictionary/BlankEntryMenu.h"

#include "dictionary/BlankEntryProposal.h"
#include "platform/BusyCursor.h"
#include "platform/TextBytes.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

BlankEntryMenu::BlankEntryMenu(QPlainTextEdit& box) : QObject(&box), box_(box) {
    setObjectName(QStringLiteral("BlankEntryMenu"));
    // Only under this policy does the box emit customContextMenuRequested instead of handling the
    // request itself.
    box_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&box_, &QWidget::customContextMenuRequested, this, [this](QPoint point) {
        QMenu* menu = ContextMenuAt(point);
        // popup returns while the menu is still open, so the menu has to delete itself on closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(box_.viewport()->mapToGlobal(point));
    });
}

QMenu* BlankEntryMenu::ContextMenuAt(QPoint point) {
    QMenu* menu = box_.createStandardContextMenu(point);
    menu->addSeparator();
    QAction* propose = menu->addAction(QStringLiteral("Propose for Blank Entries"));
    propose->setObjectName(QStringLiteral("actProposeForBlankEntries"));
    connect(propose, &QAction::triggered, this, &BlankEntryMenu::ProposeForBlankEntries);
    return menu;
}

void BlankEntryMenu::ProposeForBlankEntries() {
    BusyCursor busy;
    QTextCursor edit(box_.document());
    edit.beginEditBlock();
    for (QTextBlock block = box_.document()->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        const std::optional<std::string> proposal = BlankEntryProposal(BytesFromText(line));
        if (!proposal)
            continue;
        // Only the value changes: the key and the line's place stay as they are.
        const int valueStart = block.position() + static_cast<int>(line.indexOf(u'=')) + 1;
        // For "hello=   " in a block at position 100 the selection runs from 106 to 109, and
        // insertText replaces it; for "hello=" it is empty and the text is just inserted.
        edit.setPosition(valueStart);
        edit.setPosition(block.position() + static_cast<int>(line.size()), QTextCursor::KeepAnchor);
        edit.insertText(QString::fromStdString(*proposal));
    }
    edit.endEditBlock();
}
