// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/LineRates.h"

#include <filesystem>
#include <iosfwd>

// `tellomat chip`: the virtual chip on a pseudo-terminal of its own, for any program to talk
// to as to a chip on a serial port.
struct ChipOnTerminalOptions {
    // The line's rate until the program at the other end sets one.
    int BaudRate = DefaultBaudRate;
    // What the chip plays is heard where there is a sound output; --no-sound keeps it quiet.
    bool Sound = true;
    // Where the chip keeps its memory between runs.
    std::filesystem::path MemoryFile;
};

// Runs the chip on a QCoreApplication until SIGINT, SIGTERM or SIGHUP: prints the terminal's
// device name on the first line of `out`, then what the chip hears and does as the chip
// monitor's traffic view shows it, and each change of the line's settings, a line each,
// flushed as it comes. The chip reads at the rate the other program sets and writes nothing
// back. A memory that could not be kept in its file is told on `err` once; the chip goes on.
// Returns the exit code: 128 and the signal's number, or 1 when no pseudo-terminal could be
// had.
int RunChipOnTerminal(const ChipOnTerminalOptions& options, std::ostream& out, std::ostream& err);
