// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/BusyStep.h"

#include <QTimer>

// Rests the button and shows the busy pointer; the end restores the pointer at once, the button
// later.
BusyStep::BusyStep(QWidget* button) : button_(button) {
    button->setEnabled(false);
    busy_.emplace();
}

BusyStep::~BusyStep() {
    busy_.reset();
    // With the button as its context, the timer does nothing if the button is destroyed first.
    if (QWidget* button = button_)
        QTimer::singleShot(0, button, [button] { button->setEnabled(true); });
}
