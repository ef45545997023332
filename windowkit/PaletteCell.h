// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/ClickableLabel.h"

// A palette cell: a one-line caption in a sunken border, centred, answering click and
// double click without taking the input focus.
class PaletteCell : public ClickableLabel {
    Q_OBJECT
  public:
    PaletteCell(const QString& caption, const QString& tooltip, QWidget* parent);
};
