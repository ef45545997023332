// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/BusyCursor.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// One step that a button starts, such as a send: for as long as the object lives the button
// is disabled, so that it cannot start a second step of its own in the middle of this one,
// and the pointer is busy. A step that ends later (a send, reported from the event loop) is
// kept alive by whoever hears its end.
//
// The button comes back from the event loop after the step, behind the events already
// pending then: a click that arrived while a step worked without returning to the loop finds
// the button still resting, and does not start another one.
class BusyStep {
  public:
    explicit BusyStep(QWidget* button);
    ~BusyStep();
    BusyStep(const BusyStep&) = delete;
    BusyStep& operator=(const BusyStep&) = delete;

  private:
    // A step may close the window, and the button with it.
    QPointer<QWidget> button_;
    std::optional<BusyCursor> busy_;
};
