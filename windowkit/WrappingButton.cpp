// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/WrappingButton.h"

#include "windowkit/ShownCaption.h"

#include <QEvent>
#include <QLabel>

// Hands the caption to a child label laid over the button's face and keeps that label in step with
// the button's size and enabled state.
WrappingButton::WrappingButton(const QString& caption, QWidget* parent)
    : CommandButton(QString(), parent), caption_(caption), label_(new QLabel(caption, this)) {
    setAccessibleName(ShownCaption(caption));
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    // The label shows the caption's access key underlined, and the key clicks the button.
    label_->setBuddy(this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString WrappingButton::Caption() const {
    return caption_;
}

void WrappingButton::resizeEvent(QResizeEvent* event) {
    CommandButton::resizeEvent(event);
    // The label keeps a margin of 3 pixels at the sides and 2 above and below: a 100 by 30 button
    // gives it 94 by 26.
    label_->setGeometry(rect().adjusted(3, 2, -3, -2));
}

void WrappingButton::changeEvent(QEvent* event) {
    CommandButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        label_->setEnabled(isEnabled());
}
