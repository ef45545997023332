#pragma once

#include <QObject>

class frmChipMonitor;

// Ctrl+M opens the chip monitor from any window of the program, the modal tool windows
// included: an application event filter sees the key before any window does, whichever is
// active, and no window has to know of the monitor.
class MonitorKey : public QObject {
    Q_OBJECT
  public:
    explicit MonitorKey(frmChipMonitor& monitor);
    ~MonitorKey() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    frmChipMonitor& monitor_;
};
