#pragma once

#include "platform/CaptionedFrame.h"
#include "platform/CommandButton.h"
#include "platform/FocusLineEdit.h"
#include "platform/Twips.h"
#include "platform/WrappingButton.h"
#include "platform/WrappingCheckBox.h"

#include <Qt>

class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;

// Controls made the one way every window makes them: named for the tests by `name` (nullptr
// leaves a control unnamed), with its caption (UTF-8; "&&" shows one "&"), placed at a
// rectangle in twips relative to `parent`, the window or a frame.

// A push button (see CommandButton: never the default button, Enter clicks it when focused).
CommandButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                          const TwipsRect& place, const char* tooltip = nullptr);

// A push button whose caption wraps at blanks onto further lines, for a caption wider than
// the button.
WrappingButton* MakeWrappingButton(QWidget* parent, const char* name, const char* caption,
                                   const TwipsRect& place, const char* tooltip = nullptr);

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, const TwipsRect& place,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A label whose caption wraps at blanks onto further lines when it is wider than its place.
QLabel* MakeWrappingLabel(QWidget* parent, const char* name, const char* caption,
                          const TwipsRect& place,
                          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

CaptionedFrame* MakeFrame(QWidget* parent, const char* name, const char* caption,
                          const TwipsRect& place, FrameCaption style = FrameCaption::Plain);

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption,
                        const TwipsRect& place);

// A check box whose caption wraps at blanks onto further lines.
WrappingCheckBox* MakeWrappingCheckBox(QWidget* parent, const char* name, const char* caption,
                                       const TwipsRect& place);

// An option button. Option buttons with the same parent exclude each other; tie a pair that
// shares its parent with others into an OptionPair.

QRadioButton* MakeOption(QWidget* parent, const char* name, const char* caption,
                         const TwipsRect& place);

// A one-line text box that reports when it loses the focus.
FocusLineEdit* MakeTextBox(QWidget* parent, const char* name, const char* text,
                           const TwipsRect& place);
