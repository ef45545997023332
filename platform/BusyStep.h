#pragma once

#include "platform/BusyCursor.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// One step that a button starts and that lets window events run, such as a send: for as long
// as the object lives the button is disabled, so that it cannot start a second step of its
// own in the middle of this one, and the pointer is busy. The button comes back only after
// the busy pointer has gone and the events pending at the end have run, so a click that
// arrived during the step does not start another one.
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
