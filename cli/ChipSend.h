// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

// A sending subcommand's line: what --port, --baud, --flow / --no-flow and --yes gave, each
// filled from the settings file where it was not given.
struct ChipSendLine {
    std::string PortText; // what the port box takes: a number, a device, "virtual"
    std::string BaudRate;
    bool FlowControl = false;
    bool AnswerYes = false; // --yes: the long phrase without flow control goes out
    // Where the virtual chip keeps its memory between runs; none when empty.
    std::filesystem::path ChipMemoryFile;
    // Standard error is a terminal: a send that takes more than a second shows its progress.
    bool ShowProgress = false;
    bool Sound = true; // the virtual chip is heard on the PC's sound output
};

// One send through the same paced link the windows use, on a QCoreApplication: opens the
// port, sends `text` (a phrase when `isPhrase`), and returns when the port reports nothing
// queued; on the virtual chip, when the chip has played it all and the sound output has
// played it too (where there is one), or waits at a WAIT (told on standard error). When
// `interruptible`, SIGINT or SIGTERM stops the send after the code it is in, sends the stop and
// reset string and closes the port. Failures are told on `err` with the subcommand's name; so
// is, once, a virtual chip's memory that could not be kept in its file, and the send still
// counts as done. Returns the exit code (130 or 143 after a signal).
int SendOnChipLine(const std::string& name, const ChipSendLine& line, const std::string& text,
                   bool isPhrase, bool interruptible, std::ostream& err);

// `stop`: as the windows' Shut Up, discards what still waits at the port first (another
// program's phrase held there by the chip included), then sends the stop and reset string on
// the same terms as SendOnChipLine.
int StopOnChipLine(const std::string& name, const ChipSendLine& line, std::ostream& err);
