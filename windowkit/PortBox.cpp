// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/PortBox.h"

#include "windowkit/TextBytes.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QStringListModel>

PortBox::PortBox(const QString& text, QWidget* parent,
                 std::function<std::vector<std::string>()> completions)
    : FocusLineEdit(text, parent), completions_(std::move(completions)) {
    // A text set by the program (the stored port at start) shows from its start too; setting
    // a text moves the caret to its end.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (!hasFocus() && position != 0)
            ShowStart();
    });
    ShowStart();
}

void PortBox::focusInEvent(QFocusEvent* event) {
    // The completion is made when the box first gets the focus, as nothing can be typed into
    // it before: a start that never types a port does not hold the completer and the models
    // and code behind it.
    const bool first = completer_ == nullptr;
    if (first) {
        names_ = new QStringListModel(this);
        completer_ = new QCompleter(names_, this);
        // Names are matched from their start, so that a typed port number offers nothing.
        completer_->setCaseSensitivity(Qt::CaseInsensitive);
        completer_->setCompletionMode(QCompleter::PopupCompletion);
    }
    QStringList names;
    for (const std::string& name : completions_())
        names.append(TextFromBytes(name));
    names_->setStringList(names);
    FocusLineEdit::focusInEvent(event);
    // Given to the box once it has the focus, it is tied to the box's typing as the box's own
    // focus-in would tie it, and once.
    if (first)
        setCompleter(completer_);
}

void PortBox::focusOutEvent(QFocusEvent* event) {
    // The completion list opening is no leaving of the box: the user is still typing.
    if (event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    FocusLineEdit::focusOutEvent(event);
    ShowStart();
}

void PortBox::ShowStart() {
    setCursorPosition(0);
}
