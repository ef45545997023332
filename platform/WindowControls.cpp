/*
 * Builds the controls of a window from UTF-8 strings and a rectangle in twips. Each Make function
 * constructs its control under the given parent, sets what is particular to that kind and passes
 * it to Placed, which names it, positions it and hands it back; MakeWrappingLabel gets there
 * through MakeLabel. No state is kept between calls, and the returned pointers do not own: Qt
 * deletes a child widget with its parent.
 */
#include "platform/WindowControls.h"

#include "platform/CommandButton.h"
#include "platform/FocusLineEdit.h"
#include "platform/WindowGeometry.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// A template, so that a caller gets its own control type back and can return the result without a
// cast.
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
    if (tooltip)
        button->setToolTip(QString::fromUtf8(tooltip));
    return Placed(button, name, place);
}

WrappingButton* MakeWrappingButton(QWidget* parent, const char* name, const char* caption,
                                   const TwipsRect& place, const char* tooltip) {
    // The tooltip step is the same as in MakeButton, so a change to it belongs in both.
    auto* button = new WrappingButton(QString::fromUtf8(caption), parent);
    if (tooltip)
        button->setToolTip(QString::fromUtf8(tooltip));
    return Placed(button, name, place);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, const TwipsRect& place,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setAlignment(alignment);
    return Placed(label, name, place);
}

QLabel* MakeWrappingLabel(QWidget* parent, const char* name, const char* caption,
                          const TwipsRect& place, Qt::Alignment alignment) {
    QLabel* label = MakeLabel(parent, name, caption, place, alignment);
    // Wrapping does not make the label taller by itself, so the rectangle must have room for all
    // the lines.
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
    // A radio button starts unchecked, so a group has no choice until the caller checks one.
    return Placed(new QRadioButton(QString::fromUtf8(caption), parent), name, place);
}

FocusLineEdit* MakeTextBox(QWidget* parent, const char* name, const char* text,
                           const TwipsRect& place) {
    return Placed(new FocusLineEdit(QString::fromUtf8(text), parent), name, place);
}
