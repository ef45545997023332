// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/KeptPicture.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

// True for events after which the picture may be stale. Size, screen and window activation are
// absent here because Kept() compares those itself.
bool ChangesTheLook(QEvent::Type type) {
    switch (type) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::LocaleChange:
    case QEvent::ContentsRectChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        return true;
    default:
        return false;
    }
}

} // namespace

KeptPicture::KeptPicture(QWidget* widget) : QObject(widget), widget_(widget) {
    widget_->installEventFilter(this);
}

// Only this object's look events matter: eventFilter lets its paints through untouched.
void KeptPicture::DropAtChangesOf(QObject* other) {
    other->installEventFilter(this);
}

bool KeptPicture::Kept() const {
    // A picture made for another size or screen would not fit.
    const qreal ratio = widget_->devicePixelRatioF();
    // The picture is measured in device pixels: at ratio 1.5 a widget of 200 by 100 needs one of
    // 300 by 150.
    if (!kept_ || picture_.devicePixelRatio() != ratio ||
        picture_.size() != widget_->size() * ratio)
        return false;
    // The window's activation changes the colours only where the palette has other colours for
    // an inactive window.
    return widget_->isActiveWindow() == madeActive_ ||
           widget_->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

void KeptPicture::Make() {
    if (Kept() || widget_->size().isEmpty())
        return;
    const qreal ratio = widget_->devicePixelRatioF();
    picture_ = QPixmap(widget_->size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    // A new QPixmap starts with undefined pixels, which would show wherever the widget paints
    // nothing.
    picture_.fill(Qt::transparent);
    // The widget's own paint, drawn into the picture; its children paint themselves.
    making_ = true;
    madeActive_ = widget_->isActiveWindow();
    // render() sends the widget a paint event that passes through eventFilter. kept_ may still be
    // true from a picture of another size, and the new pixmap already fits, so without making_ the
    // filter would answer with the blank picture.
    widget_->render(&picture_, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    making_ = false;
    kept_ = true;
}

bool KeptPicture::eventFilter(QObject* watched, QEvent* event) {
    if (ChangesTheLook(event->type()))
        kept_ = false;
    if (watched != widget_ || event->type() != QEvent::Paint || making_ || !Kept())
        return false;
    const QRect area = static_cast<QPaintEvent*>(event)->rect();
    const qreal ratio = picture_.devicePixelRatio();
    QPainter painter(widget_);
    // The target is in logical pixels and the source in device pixels: at ratio 1.5 the area 10,
    // 20, 100 by 40 is read from 15, 30, 150 by 60.
    painter.drawPixmap(
        area, picture_,
        QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio)
            .toRect());
    // Stops the event here, so the widget's own paint does not run as well.
    return true;
}
