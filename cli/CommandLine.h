// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Qt's own options that take a value, as Qt reads them in a window run ("-style Fusion", or
// with two dashes); the word after one is its value, never a subcommand.
inline constexpr std::array<std::string_view, 12> QtOptionsWithValue{
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "style",
    "stylesheet",      "display",
    "geometry",        "session"};

// Qt's own options without a value, which Qt takes out of a window run's arguments as it
// takes those above.
inline constexpr std::array<std::string_view, 5> QtOptionsWithoutValue{"reverse", "widgetcount",
                                                                       "nograb", "dograb", "sync"};

// The name of Qt's option with a value that `word` is ("-platform", "--style"); empty for
// any other word.
[[nodiscard]] std::string_view QtOptionWithValue(std::string_view word);
// The same for Qt's options without a value ("-reverse").
[[nodiscard]] std::string_view QtOptionWithoutValue(std::string_view word);

// Where a command line names a subcommand: the first word that is neither an option nor the
// value of --data-dir or of one of Qt's options. Without one the program starts its windows.
// A subcommand's own options follow its name: any other option before it (a window run's
// --monitor, a mistyped one) is kept in `misplacedOption`, a usage error. "--help" or "-h"
// before it asks for its help.
struct SubcommandLine {
    std::string name;
    std::vector<std::string> words;     // the words after it
    std::optional<std::string> dataDir; // --data-dir DIR, wherever it stands
    std::string misplacedOption;        // the first such option before it; empty for none
};

[[nodiscard]] std::optional<SubcommandLine>
FindSubcommand(const std::vector<std::string>& arguments);

// The folder of the program's files for this copy, as ProgramFilesFolder decides it from where
// the executable runs (`installedBin` the bin folder the program was built for) and --data-dir.
// Needs the QCoreApplication.
[[nodiscard]] std::filesystem::path
ProgramFolderOfThisCopy(const std::optional<std::string>& dataDir, const std::string& installedBin);

// Runs a subcommand line on a QCoreApplication (no display needed), with the files where the
// windows would keep them (`installedBin` as for ProgramFolders); the exit code.
int RunCommandLine(int argc, char** argv, const SubcommandLine& line,
                   const std::string& installedBin);
