// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/WindowControls.h"

#include "windowkit/ClickableLabel.h"
#include "windowkit/CommandButton.h"
#include "windowkit/FocusLineEdit.h"
#include "windowkit/PaletteCell.h"
#include "windowkit/PortBox.h"
#include "windowkit/ValueCheckBox.h"
#include "windowkit/WindowGeometry.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>

namespace {

// Builds the controls of the windows from UTF-8 texts and rectangles in twips. Each maker creates
// its widget under the given parent, sets what is special to its kind and has Placed name and
// position it, either directly or through another maker. Placed returns the pointer with the type
// it came in, so a maker can hand on its exact control without a cast. Where one maker builds on
// another, the further settings are made after placing and leave the geometry as it is.
template <typename Control>
Control* Placed(Control* control, const char* name, const TwipsRect& place) {
    if (name)
        control->setObjectName(QString::fromUtf8(name));
    PlaceInTwips(control, place);
    return control;
}

} // namespace

CommandButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                          const TwipsRect& place, const char* tooltip) {
    auto* button = new CommandButton(QString::fromUtf8(caption), parent);
    // Null, the default, leaves the button without a tooltip.
    if (tooltip)
        button->setToolTip(QString::fromUtf8(tooltip));
    return Placed(button, name, place);
}

WrappingButton* MakeWrappingButton(QWidget* parent, const char* name, const char* caption,
                                   const TwipsRect& place, const char* tooltip) {
    auto* button = new WrappingButton(QString::fromUtf8(caption), parent);
    if (tooltip)
        button->setToolTip(QString::fromUtf8(tooltip));
    return Placed(button, name, place);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, const TwipsRect& place,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    // Only the alignment is set here. The text format stays Qt's automatic one, so a caption that
    // looks like markup is rendered as markup; MakeBorderedLabel switches that off for its labels.
    label->setAlignment(alignment);
    return Placed(label, name, place);
}

QLabel* MakeWrappingLabel(QWidget* parent, const char* name, const char* caption,
                          const TwipsRect& place, Qt::Alignment alignment) {
    QLabel* label = MakeLabel(parent, name, caption, place, alignment);
    // The label wraps within the rectangle it already has. It does not grow, so the place must be
    // high enough for all the lines or the caption is cut off.
    label->setWordWrap(true);
    return label;
}

CaptionedFrame* MakeFrame(QWidget* parent, const char* name, const char* caption,
                          const TwipsRect& place, FrameCaption style) {
    return Placed(new CaptionedFrame(QString::fromUtf8(caption), parent, style), name, place);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption,
                        const TwipsRect& place) {
    return Placed(new QCheckBox(QString::fromUtf8(caption), parent), name, place);
}

WrappingCheckBox* MakeWrappingCheckBox(QWidget* parent, const char* name, const char* caption,
                                       const TwipsRect& place) {
    return Placed(new WrappingCheckBox(QString::fromUtf8(caption), parent), name, place);
}

QRadioButton* MakeOption(QWidget* parent, const char* name, const char* caption,
                         const TwipsRect& place) {
    return Placed(new QRadioButton(QString::fromUtf8(caption), parent), name, place);
}

FocusLineEdit* MakeTextBox(QWidget* parent, const char* name, const char* text,
                           const TwipsRect& place) {
    return Placed(new FocusLineEdit(QString::fromUtf8(text), parent), name, place);
}

QPlainTextEdit* MakeTextArea(QWidget* parent, const char* name, const TwipsRect& place) {
    return Placed(new QPlainTextEdit(parent), name, place);
}

QSlider* MakeSlider(QWidget* parent, const char* name, int maximum, int value,
                    const TwipsRect& place) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // The range comes before the value because a slider clamps its value to the current range,
    // which is 0 to 99 in a new one. With a maximum of 200, a value of 150 set first would be cut
    // to 99 and stay there.
    slider->setRange(0, maximum);
    slider->setValue(value);
    return Placed(slider, name, place);
}

QFrame* MakeLine(QWidget* parent, const char* name, int top, int width) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The frame is 30 twips high and starts 15 above the wanted position, as Qt draws the line
    // through the middle. For a top of 600 it spans 585 to 615 twips, which is pixels 39 to 41 at
    // 96 DPI.
    return Placed(line, name, {0, top - 15, width, 30});
}

QFrame* MakeBareFrame(QWidget* parent, const char* name, const TwipsRect& place) {
    auto* frame = new QFrame(parent);
    // The frame draws nothing itself; it serves as the parent of other controls, whose rectangles
    // then count from its corner.
    frame->setFrameShape(QFrame::NoFrame);
    return Placed(frame, name, place);
}

ClickableLabel* MakeClickableLabel(QWidget* parent, const char* name, const char* caption,
                                   const TwipsRect& place, const char* tooltip) {
    auto* label = new ClickableLabel(QString::fromUtf8(caption), parent);
    if (tooltip)
        label->setToolTip(QString::fromUtf8(tooltip));
    return Placed(label, name, place);
}

ClickableLabel* MakeBorderedLabel(QWidget* parent, const char* name, const char* caption,
                                  const TwipsRect& place) {
    ClickableLabel* label = MakeClickableLabel(parent, name, caption, place);
    // The caption was set when the label was made; changing the format makes the label read it
    // again, now as plain text.
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    return label;
}

PaletteCell* MakePaletteCell(QWidget* parent, const char* name, const char* caption,
                             const TwipsRect& place, const char* tooltip) {
    // A null tooltip becomes an empty string, which the PaletteCell constructor skips, so null and
    // "" both leave the cell without one.
    const QString tip = tooltip ? QString::fromUtf8(tooltip) : QString();
    return Placed(new PaletteCell(QString::fromUtf8(caption), tip, parent), name, place);
}

ValueCheckBox* MakeValueCheckBox(QWidget* parent, const char* name, const char* caption,
                                 const TwipsRect& place) {
    return Placed(new ValueCheckBox(QString::fromUtf8(caption), parent), name, place);
}

PortBox* MakePortBox(QWidget* parent, const char* name, const char* text, const TwipsRect& place,
                     std::function<std::vector<std::string>()> completions) {
    // The function is stored here and not called yet. The box runs it each time it gets the focus,
    // without testing it, so it must hold a callable, and whatever that refers to must live as
    // long as the box can be focused.
    return Placed(new PortBox(QString::fromUtf8(text), parent, std::move(completions)), name,
                  place);
}
