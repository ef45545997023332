// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include "cli/CheckedOutput.h"
#include "cli/Subcommands.h"
#include "program/ProgramFiles.h"
#include "sound/SoundOutputLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace {

// Finds the subcommand among the program's arguments and runs it with checked standard output.
// FindSubcommand sorts the words into a SubcommandLine, using the Qt option tables to step over
// what belongs to Qt; RunCommandLine then takes that line, refuses bad leading options, settles
// the folder and turns the outcome into an exit code. Both Qt lookups share one matcher, which
// drops one or two leading dashes and compares the whole rest. It returns the table's own entry,
// not a part of the word, and an empty view when nothing matches.
template <std::size_t Count>
std::string_view QtOptionAmong(std::string_view word,
                               const std::array<std::string_view, Count>& names) {
    if (word.starts_with("--"))
        word.remove_prefix(2);
    else if (word.starts_with("-"))
        word.remove_prefix(1);
    else
        return {};
    for (const std::string_view name : names)
        if (word == name)
            return name;
    return {};
}

} // namespace

std::string_view QtOptionWithValue(std::string_view word) {
    return QtOptionAmong(word, QtOptionsWithValue);
}

std::string_view QtOptionWithoutValue(std::string_view word) {
    return QtOptionAmong(word, QtOptionsWithoutValue);
}

std::optional<SubcommandLine> FindSubcommand(const std::vector<std::string>& arguments) {
    constexpr std::string_view DataDirEquals = "--data-dir=";
    SubcommandLine line;
    bool named = false;
    bool helpAsked = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // Tested ahead of `named`, so the folder never reaches the subcommand's own words, and the
        // last one given wins. As the very last word it has no value to take and falls through to
        // the branches below.
        const std::string& word = arguments[i];
        // --data-dir counts before the subcommand and after it alike.
        if (word == "--data-dir" && i + 1 < arguments.size())
            line.dataDir = arguments[++i];
        else if (word.starts_with(DataDirEquals))
            line.dataDir = word.substr(DataDirEquals.size());
        else if (named)
            line.words.push_back(word);
        else if (!QtOptionWithValue(word).empty())
            ++i;
        else if (word == "--help" || word == "-h")
            helpAsked = true;
        else if (word.starts_with("-") && QtOptionWithoutValue(word).empty()) {
            // Only the first misplaced option is kept, to be named in the error.
            if (line.misplacedOption.empty())
                line.misplacedOption = word;
        } else if (!word.starts_with("-")) {
            line.name = word;
            named = true;
        }
    }
    // Help asked before the name is handed to the subcommand as its first word: "--help codes" is
    // run like "codes --help".
    if (named && helpAsked)
        line.words.insert(line.words.begin(), "--help");
    return named ? std::optional(line) : std::nullopt;
}

// Needs a living QCoreApplication with its name already set, since the executable's folder and the
// per-user location are both asked of Qt.
std::filesystem::path ProgramFolderOfThisCopy(const std::optional<std::string>& dataDir,
                                              const std::string& installedBin) {
    ProgramFolders folders{
        .executable = QCoreApplication::applicationDirPath().toStdString(),
        .installedBin = installedBin,
        .perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(),
        .dataDir = {},
    };
    // A relative folder is resolved against the current directory.
    if (dataDir)
        folders.dataDir = QDir(QString::fromStdString(*dataDir)).absolutePath().toStdString();
    return ProgramFilesFolder(folders);
}

int RunCommandLine(int argc, char** argv, const SubcommandLine& line,
                   const std::string& installedBin) {
    QCoreApplication application(argc, argv);
    // Must come before the folder is worked out: Qt builds the per-user data path from this name.
    QCoreApplication::setApplicationName(QStringLiteral("tellomat"));
    if (line.dataDir && line.dataDir->empty()) {
        std::cerr << "tellomat: --data-dir needs a folder\n";
        return SubcommandUsageError;
    }
    if (!line.misplacedOption.empty()) {
        std::cerr << "tellomat: " << line.misplacedOption << " is no option before a subcommand; "
                  << "a subcommand's options follow its name\n"
                  << "Try 'tellomat help " << line.name << "'.\n";
        return SubcommandUsageError;
    }
    const std::filesystem::path folder = ProgramFolderOfThisCopy(line.dataDir, installedBin);
    // Declared before the stream that writes through it, so it is destroyed after that stream.
    CheckedOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    const int exitCode = RunSubcommand(line.name, line.words, ProgramFilesIn(folder),
                                       {std::cin, out, std::cerr, ::isatty(STDERR_FILENO) == 1},
                                       line.dataDir.has_value());
    // The chip's output is a running account that ends when nobody reads it; every other
    // subcommand's output is its result, and a result cut short is a failure. A reader that
    // went away (a pipe into head) wanted no more: that ends quietly.
    if (line.name == "chip")
        return EndOfRun(exitCode);
    // Output still held in the buffer goes out only here, so a failure may first show now, after
    // the subcommand has reported success.
    const int failure = output.Finish();
    if (failure == 0 || failure == EPIPE)
        return EndOfRun(exitCode);
    std::cerr << "tellomat " << line.name << ": cannot write the output: " << std::strerror(failure)
              << "\n";
    // Replaces the subcommand's own exit code, even one that meant success.
    return EndOfRun(SubcommandFailed);
}
