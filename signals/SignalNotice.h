// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT into a call in the event loop: the signal handler only
// writes the signal's number into a socket, and `arrived` runs with that number when the
// event loop reads it. One instance at a time; it restores the default handling when
// destroyed. The windows end through EndOnSignal on top of it; the command line stops its
// send with it.
class SignalNotice : public QObject {
    Q_OBJECT
  public:
    explicit SignalNotice(std::function<void(int signalNumber)> arrived);
    ~SignalNotice() override;
    SignalNotice(const SignalNotice&) = delete;
    SignalNotice& operator=(const SignalNotice&) = delete;

  private:
    void Read();

    std::function<void(int)> arrived_;
    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};
