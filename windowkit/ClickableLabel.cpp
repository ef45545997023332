// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/ClickableLabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers press, release, double-click, release: the first click has been reported
    // already, so the double click only adds its own signal.
    pressed_ = false;
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    else
        QLabel::mouseDoubleClickEvent(event);
}
