// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "signals/SignalNotice.h"

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Sent to each window just before EndOnSignal closes it. A window that would ask the user
// something on closing (there is nobody to answer now) keeps the work somewhere safe instead;
// after this event its close must not ask.
class ProgramEndingEvent : public QEvent {
  public:
    ProgramEndingEvent();
    [[nodiscard]] static QEvent::Type Kind();
};

// Ends the program on SIGTERM, SIGHUP (the user logs out) and SIGINT as closing it would:
// the send in progress stops, an open question box is answered No or Cancel, and the open
// windows close innermost first as by their close box, the main window last, so that every
// window saves what it saves on closing. One step per turn of the event loop, because each
// modal window returns to its opener only when its own event loop has ended.
//
// The signals arrive through SignalNotice, in the event loop. One instance at a time.
class EndOnSignal : public QObject {
    Q_OBJECT
  public:
    EndOnSignal(QWidget& mainWindow, std::function<void()> stopSending);
    ~EndOnSignal() override;
    EndOnSignal(const EndOnSignal&) = delete;
    EndOnSignal& operator=(const EndOnSignal&) = delete;

    [[nodiscard]] bool Ending() const { return ending_; }

  private:
    void SignalArrived();
    void Step();

    QWidget& mainWindow_;
    std::function<void()> stopSending_;
    SignalNotice notice_;
    QTimer steps_;
    bool ending_ = false;
    bool closeUnderWay_ = false;
};
