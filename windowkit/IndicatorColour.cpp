// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/IndicatorColour.h"

#include "windowkit/BackgroundColour.h"

#include <QWidget>

// Starts from the button colour of the window's palette, not the box's own, and replaces it with
// fixed red or yellow, so a return to Normal sets the button colour again.
void PaintIndicator(QWidget* box, IndicatorLevel level) {
    QColor colour = box->window()->palette().color(QPalette::Button);
    switch (level) {
    case IndicatorLevel::Red:
        colour = QColor(255, 0, 0);
        break;
    case IndicatorLevel::Yellow:
        colour = QColor(255, 255, 0);
        break;
    case IndicatorLevel::Normal:
        break;
    }
    SetBackgroundColour(box, colour);
}
