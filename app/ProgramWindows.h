#pragma once

#include "app/MonitorKey.h"
#include "app/ProgramFiles.h"
#include "app/frmUtility.h"
#include "chip/frmChipMonitor.h"

#include <memory>

class Dialogs;
class QCommandLineParser;

// What the command line asks of a run's windows.
struct RunOptions {
    bool VirtualChip = false; // --virtual-chip: the port box says "virtual" for this run
    bool Monitor = false;     // --monitor: the chip monitor opens at start
    bool Sound = true;        // false with --no-sound: the virtual chip plays in silence
};

// Adds --virtual-chip, --monitor and --no-sound to the program's command line.
void AddRunOptions(QCommandLineParser& parser);

// The options as the parsed command line sets them.
[[nodiscard]] RunOptions RunOptionsOf(const QCommandLineParser& parser);

// The windows of a run as the program starts them: the main window on the port that reaches
// the virtual chip as well as real ports, the chip monitor watching that port, and Ctrl+M
// opening it from every window.
class ProgramWindows {
  public:
    ProgramWindows(const ProgramFiles& files, Dialogs& dialogs, RunOptions options);

    // Shows the main window in the middle of the screen, and the monitor when asked.
    void Show();

    [[nodiscard]] frmUtility& Main() { return *window_; }
    [[nodiscard]] frmChipMonitor& Monitor() { return *monitor_; }

  private:
    RunOptions options_;
    std::unique_ptr<frmUtility> window_;
    // Made after the window that owns the port it watches, so it goes first.
    std::unique_ptr<frmChipMonitor> monitor_;
    // Ctrl+M in any window; it goes before the monitor it opens.
    std::unique_ptr<MonitorKey> monitorKey_;
};
