// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/IndicatorLevel.h"

class QWidget;

// Colours the box's background (the base of a text box, the window colour of a label) by
// the indicator. A label shows it only when it fills its background.
void PaintIndicator(QWidget* box, IndicatorLevel level);
