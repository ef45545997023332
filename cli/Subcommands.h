// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program/ProgramFiles.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The subcommands of `tellomat`, for scripts and firmware builds: the same translation,
// encoding, EEPROM image and event configuration the windows use, on the same files. Each
// prints its result alone on standard output, so it can be piped, and tells failures on
// standard error.

// The exit codes.
inline constexpr int SubcommandDone = 0;
inline constexpr int SubcommandFailed = 1;
inline constexpr int SubcommandUsageError = 2;

struct SubcommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // Standard error is a terminal, where a long send shows its progress.
    bool errIsTerminal = false;
};

// True for a word that names a subcommand, "help" among them.
[[nodiscard]] bool IsSubcommandName(std::string_view word);

// Runs the subcommand `name` (which may be no subcommand: a usage error) with the words after
// it; `folderGiven` when the data folder was given with --data-dir. Returns the exit code.
int RunSubcommand(std::string_view name, const std::vector<std::string>& words,
                  const ProgramFiles& files, SubcommandStreams streams, bool folderGiven = false);

// One line for each subcommand, for the program's --help.
[[nodiscard]] std::string SubcommandSummary();
