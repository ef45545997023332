/*
 * Shows a check box's caption in a separate word-wrapped label that is the box's sibling, not its
 * child. The label may therefore stand taller than the box, but it does not move, hide or grey out
 * with it, so the event handlers here pass each of these changes on.
 */
#include "phrase/WrappingCheckBox.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

WrappingCheckBox::WrappingCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(parent), caption_(new QLabel(caption, parent)) {
    setAccessibleName(caption);
    caption_->setWordWrap(true);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString WrappingCheckBox::Caption() const {
    return caption_->text();
}

// Centres the label on the box's height. A box 20 high whose wrapped text needs 32 gets a label 32
// high, starting 6 above the box.
void WrappingCheckBox::PlaceCaption() {
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption starts where the style would put the box's own text.
    const int left = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                     style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    const int width = std::max(0, this->width() - left);
    const int needed =
        caption_->fontMetrics()
            .boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, caption_->text())
            .height();
    const int height = std::max(this->height(), needed);
    caption_->setGeometry(x() + left, y() - (height - this->height()) / 2, width, height);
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
    caption_->show();
}

void WrappingCheckBox::hideEvent(QHideEvent* event) {
    QCheckBox::hideEvent(event);
    caption_->hide();
}

void WrappingCheckBox::changeEvent(QEvent* event) {
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        caption_->setEnabled(isEnabled());
}

// The whole box area toggles, including the part under the label, since the box's own text is
// empty.
bool WrappingCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}
