// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/BackgroundColour.h"

#include <QWidget>

// Changes one role in a copy of the palette, leaving the box's other colours alone.
void SetBackgroundColour(QWidget* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(box->backgroundRole(), colour);
    box->setPalette(palette);
}
