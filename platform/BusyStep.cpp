/*
 * Disabling comes first because creating the busy pointer already runs pending events.
 */
#include "platform/BusyStep.h"

BusyStep::BusyStep(QWidget* button) : button_(button) {
    button->setEnabled(false);
    busy_.emplace();
}

BusyStep::~BusyStep() {
    busy_.reset();
    if (button_)
        button_->setEnabled(true);
}
