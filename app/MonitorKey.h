// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

// Ctrl+M opens the chip monitor from any window of the program, the modal tool windows
// included: an application event filter sees the key before any window does, whichever is
// active, and no window has to know of the monitor.
class MonitorKey : public QObject {
    Q_OBJECT
  public:
    // `showMonitor` shows the monitor (building it first when it has not been built yet).
    explicit MonitorKey(std::function<void()> showMonitor);
    ~MonitorKey() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> showMonitor_;
};
