// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/CaptionedFrame.h"

#include <QPainter>
#include <QStyle>

namespace {

// Where the caption starts, and the gap the line leaves on either side of it, in pixels.
constexpr int CaptionIndent = 6;
constexpr int CaptionGap = 2;

} // namespace

CaptionedFrame::CaptionedFrame(const QString& caption, QWidget* parent, FrameCaption style)
    : QGroupBox(caption, parent), style_(style) {}

QFont CaptionedFrame::CaptionFont() const {
    // Bold is set on a copy, since a font set on the frame itself would pass to its child
    // controls.
    QFont captionFont = font();
    if (style_ == FrameCaption::Bold)
        captionFont.setBold(true);
    return captionFont;
}

int CaptionedFrame::LineTop() const {
    return QFontMetrics(CaptionFont()).height() / 2;
}

QRect CaptionedFrame::CaptionRect() const {
    // The empty rectangle tells paintEvent to leave the line unbroken.
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics(CaptionFont());
    const QRect text =
        metrics.boundingRect(QRect(0, 0, width(), height()),
                             Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop, title());
    // A text 40 pixels wide gives a rectangle 44 wide from column 6, with the text starting at
    // column 8.
    return {CaptionIndent, 0, text.width() + 2 * CaptionGap, metrics.height()};
}

void CaptionedFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An etched line: a shadow line with a light one a pixel inside it.
    const int top = LineTop();
    // The two pixels make room for the light line's shift and for drawRect's one-pixel pen, which
    // reaches one past the width: in a frame 100 wide the shadow spans columns 0 to 98 and the
    // light 1 to 99.
    const QRect outer = rect().adjusted(0, top, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(outer);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(outer.translated(1, 1));

    const QRect caption = CaptionRect();
    if (caption.isEmpty())
        return;
    // Painted after the lines and before the text, since this fill is what cuts the gap into the
    // line.
    painter.fillRect(caption, palette().brush(QPalette::Window));
    painter.setFont(CaptionFont());
    style()->drawItemText(&painter, caption.adjusted(CaptionGap, 0, -CaptionGap, 0),
                          Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}
