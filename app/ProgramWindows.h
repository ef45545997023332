// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MonitorKey.h"
#include "app/frmUtility.h"
#include "monitor/frmChipMonitor.h"
#include "program/ProgramFiles.h"

#include <memory>

class ChipPort;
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
//
// Start-up shows the main window alone: the monitor is built, hidden, in the first quiet
// moment after the main window was painted, so that it hears the virtual chip from its first
// byte and opens then; it makes its controls when it first opens, so that a run that never
// opens it does not hold them. Whatever wants it earlier (Ctrl+M, --monitor, the virtual chip
// made by a first send) builds it then. The virtual chip, its pseudo-terminal and its thread
// are made by the first send to "virtual", not at start-up.
class ProgramWindows {
  public:
    ProgramWindows(const ProgramFiles& files, Dialogs& dialogs, RunOptions options);
    ~ProgramWindows();

    // Shows the main window in the middle of the screen, and the monitor when asked.
    void Show();

    [[nodiscard]] frmUtility& Main() { return *window_; }
    // The monitor, built now if it has not been yet.
    [[nodiscard]] frmChipMonitor& Monitor();
    [[nodiscard]] bool MonitorBuilt() const { return monitor_ != nullptr; }
    // The main window's port, with the virtual chip once a send has made it.
    [[nodiscard]] ChipPort& Port() { return *port_; }

  private:
    Dialogs& dialogs_;
    RunOptions options_;
    MonitorSound monitorSound_;
    ChipPort* port_ = nullptr;
    std::unique_ptr<frmUtility> window_;
    // Made after the window that owns the port it watches, so it goes first.
    std::unique_ptr<frmChipMonitor> monitor_;
    // Ctrl+M in any window; it goes before the monitor it opens.
    std::unique_ptr<MonitorKey> monitorKey_;
};
