// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/CaptionedFrame.h"
#include "windowkit/CommandButton.h"
#include "windowkit/FocusLineEdit.h"
#include "windowkit/Twips.h"
#include "windowkit/WrappingButton.h"
#include "windowkit/WrappingCheckBox.h"

#include <Qt>

#include <functional>
#include <string>
#include <vector>

class ClickableLabel;
class PaletteCell;
class PortBox;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QSlider;
class QWidget;
class ValueCheckBox;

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

// A text area of many lines (a QPlainTextEdit, quick on long texts), empty.
QPlainTextEdit* MakeTextArea(QWidget* parent, const char* name, const TwipsRect& place);

// A horizontal slider from 0 to `maximum`, standing at `value`. Its tracking is Qt's default
// (a change reported at every step of a drag); a window that wants the change only at the
// end of a drag turns tracking off.
QSlider* MakeSlider(QWidget* parent, const char* name, int maximum, int value,
                    const TwipsRect& place);

// A sunken horizontal line across `width` twips from the parent's left edge, drawn through
// the middle of its height and so centred on `top`.
QFrame* MakeLine(QWidget* parent, const char* name, int top, int width);

// A plain container without caption or border, for controls that belong together (a pair of
// option buttons that exclude each other only).
QFrame* MakeBareFrame(QWidget* parent, const char* name, const TwipsRect& place);

// A label that answers click and double click without taking the focus.
ClickableLabel* MakeClickableLabel(QWidget* parent, const char* name, const char* caption,
                                   const TwipsRect& place, const char* tooltip = nullptr);

// A clickable label with a single sunken border, its text shown as it stands (no mnemonic,
// no markup).
ClickableLabel* MakeBorderedLabel(QWidget* parent, const char* name, const char* caption,
                                  const TwipsRect& place);

// A palette cell (see PaletteCell: centred in a sunken border, on the window's background).
PaletteCell* MakePaletteCell(QWidget* parent, const char* name, const char* caption,
                             const TwipsRect& place, const char* tooltip = nullptr);

// A check box holding a stored setting's value, 0 unticked, 1 ticked, 2 greyed; it starts
// unticked.
ValueCheckBox* MakeValueCheckBox(QWidget* parent, const char* name, const char* caption,
                                 const TwipsRect& place);

// The serial port box, offering the names `completions` gives while the user types.
PortBox* MakePortBox(QWidget* parent, const char* name, const char* text, const TwipsRect& place,
                     std::function<std::vector<std::string>()> completions);
