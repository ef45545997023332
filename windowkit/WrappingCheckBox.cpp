// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/WrappingCheckBox.h"

#include "windowkit/ShownCaption.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

// Splits a check box in two: the box draws the indicator, and a label with the same parent draws
// the caption. As a sibling, the label does not follow the box by itself, so the event handlers
// pass on each move, resize, show, hide and enabled change. PlaceCaption works out the label's
// rectangle in the parent's coordinates.
WrappingCheckBox::WrappingCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(parent), caption_(caption), label_(new QLabel(caption, parent)) {
    setAccessibleName(ShownCaption(caption));
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    // The label shows the caption's access key underlined, and the key toggles the box.
    label_->setBuddy(this);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString WrappingCheckBox::Caption() const {
    return caption_;
}

void WrappingCheckBox::PlaceCaption() {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int left = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                     style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // A box narrower than the indicator and its spacing gives width 0, not a negative one.
    const int width = std::max(0, this->width() - left);
    const int needed = label_->fontMetrics()
                           .boundingRect(QRect(0, 0, width, 10000),
                                         Qt::TextWordWrap | Qt::TextShowMnemonic, label_->text())
                           .height();
    const int height = std::max(this->height(), needed);
    // Any extra height is split around the box, an odd pixel going below: for a height of 20 on a
    // box of 17, the label starts 1 pixel above and ends 2 below.
    label_->setGeometry(x() + left, y() - (height - this->height()) / 2, width, height);
}

void WrappingCheckBox::resizeEvent(QResizeEvent* event) {
    QCheckBox::resizeEvent(event);
    PlaceCaption();
}

void WrappingCheckBox::moveEvent(QMoveEvent* event) {
    QCheckBox::moveEvent(event);
    PlaceCaption();
}

void WrappingCheckBox::showEvent(QShowEvent* event) {
    QCheckBox::showEvent(event);
    label_->show();
}

// Hiding the parent also lands here and hides the label explicitly, so showEvent must show it
// again.
void WrappingCheckBox::hideEvent(QHideEvent* event) {
    QCheckBox::hideEvent(event);
    label_->hide();
}

void WrappingCheckBox::changeEvent(QEvent* event) {
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        label_->setEnabled(isEnabled());
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}
