// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QColor;
class QWidget;

// Sets the colour of the box's background role in its palette: the base of a text box, the
// window colour of a label (which shows it only when it fills its background).
void SetBackgroundColour(QWidget* box, const QColor& colour);
