// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/CaptionFit.h"

#include "windowkit/CaptionedFrame.h"
#include "windowkit/ShownCaption.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// Estimates the room each caption needs from its control's font metrics and compares that with the
// control's current size, so the window must have its final layout before the check. Buttons,
// labels and group boxes are walked in turn, each with its own allowance for what surrounds the
// text. Findings gather in one list as readable messages, in that order. Explicit line breaks
// count as separate lines, and the widest one decides the width.
int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The class name stands in for a control without an object name, so a message still says what kind
// of control it is about.
std::string Describe(const QWidget* control, const QString& caption, int need, int have) {
    return (control->objectName().isEmpty() ? QString(control->metaObject()->className())
                                            : control->objectName())
               .toStdString() +
           " \"" + caption.toStdString() + "\" needs " + std::to_string(need) + " px, has " +
           std::to_string(have);
}

} // namespace

std::vector<std::string> ClippedCaptions(const QWidget* window) {
    std::vector<std::string> clipped;
    // Height is looked at only when the width fits, so a button gives at most one entry.
    auto check = [&](const QWidget* control, const QString& caption, int needWidth,
                     int needHeight) {
        if (needWidth > control->width())
            clipped.push_back(Describe(control, caption, needWidth, control->width()));
        else if (needHeight > control->height())
            clipped.push_back(Describe(control, caption, needHeight, control->height()) +
                              " (height)");
    };

    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QString caption = ShownCaption(button->text());
        if (caption.isEmpty())
            continue;
        const QFontMetrics metrics = button->fontMetrics();
        const int lines = int(caption.count('\n')) + 1;
        const int textHeight = lines * metrics.height();
        if (qobject_cast<const QPushButton*>(button)) {
            // With a widest line of 80 px and two lines of 15 px each, the button must be at least
            // 86 px wide and 32 px high.
            check(button, caption, WidestLine(metrics, caption) + 6, textHeight + 2);
        } else if (qobject_cast<const QCheckBox*>(button) ||
                   qobject_cast<const QRadioButton*>(button)) {
            // The box or circle and the gap beside it take width from the text, and their sizes
            // depend on the style. With 16 px and 6 px, an 80 px caption needs 104 px.
            const QStyle* style = button->style();
            const bool isCheckBox = qobject_cast<const QCheckBox*>(button) != nullptr;
            const int indicator =
                style->pixelMetric(isCheckBox ? QStyle::PM_IndicatorWidth
                                              : QStyle::PM_ExclusiveIndicatorWidth,
                                   nullptr, button) +
                style->pixelMetric(isCheckBox ? QStyle::PM_CheckBoxLabelSpacing
                                              : QStyle::PM_RadioButtonLabelSpacing,
                                   nullptr, button);
            check(button, caption, WidestLine(metrics, caption) + indicator + 2, textHeight);
        }
    }

    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // A label with a buddy shows its "&" as the buddy's access key.
        const QString caption = label->buddy() ? ShownCaption(label->text()) : label->text();
        // The text of a rich text label is markup, so measuring it as it stands would count the
        // tags.
        if (caption.isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        // The contents rectangle leaves out the label's frame and margins, where no text is drawn.
        const QRect room = label->contentsRect();
        const QFontMetrics metrics = label->fontMetrics();
        if (label->wordWrap()) {
            // The huge height leaves only the width as a limit, so the result shows how tall the
            // wrapped text becomes. It comes out wider than the room when a single word is too
            // long to wrap.
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                     Qt::TextWordWrap | int(label->alignment()), caption);
            if (needed.height() > room.height() || needed.width() > room.width())
                clipped.push_back(Describe(label, caption, needed.height(), room.height()) +
                                  " (wrapped height)");
        } else {
            const int lines = int(caption.count('\n')) + 1;
            if (WidestLine(metrics, caption) > room.width())
                clipped.push_back(
                    Describe(label, caption, WidestLine(metrics, caption), room.width()));
            else if (lines * metrics.height() > room.height())
                clipped.push_back(
                    Describe(label, caption, lines * metrics.height(), room.height()) +
                    " (height)");
        }
    }

    for (const QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        const QString caption = ShownCaption(frame->title());
        if (caption.isEmpty())
            continue;
        // A CaptionedFrame has a caption font of its own, which can differ in width from the
        // frame's font.
        const auto* captioned = qobject_cast<const CaptionedFrame*>(frame);
        const QFontMetrics metrics(captioned ? captioned->CaptionFont() : frame->font());
        // Only the width is checked here, with 12 px beyond the text: a 100 px title needs a frame
        // of 112 px.
        const int need = metrics.horizontalAdvance(caption) + 12;
        if (need > frame->width())
            clipped.push_back(Describe(frame, caption, need, frame->width()));
    }
    return clipped;
}
