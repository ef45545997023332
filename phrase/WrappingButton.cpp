/*
 * Lays a word-wrapped label over a push button and keeps its size and enabled look in step with
 * the button's.
 */
#include "phrase/WrappingButton.h"

#include <QEvent>
#include <QLabel>

WrappingButton::WrappingButton(const QString& caption, QWidget* parent)
    : QPushButton(parent), caption_(new QLabel(caption, this)) {
    // The button's own text stays empty, so assistive tools get the caption from here.
    setAccessibleName(caption);
    caption_->setWordWrap(true);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setAlignment(Qt::AlignCenter);
    // Clicks on the label must reach the button beneath.
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString WrappingButton::Caption() const {
    return caption_->text();
}

void WrappingButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    caption_->setGeometry(rect().adjusted(3, 2, -3, -2));
}

void WrappingButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        caption_->setEnabled(isEnabled());
}
