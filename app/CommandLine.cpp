/*
 * Picks a subcommand and its data folder out of the raw arguments, then runs it without any
 * window. The first step yields nothing when no subcommand is named, so the second needs a line
 * that was found. Program files are located before the subcommand starts, which works on the
 * standard streams and gives the exit code.
 */
#include "app/CommandLine.h"

#include "app/ProgramFiles.h"
#include "app/Subcommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <iostream>

// Starts at 1, past the program's own name. When --data-dir is given twice, the later one wins.
std::optional<SubcommandLine> FindSubcommand(const std::vector<std::string>& arguments) {
    SubcommandLine line;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--data-dir" && i + 1 < arguments.size()) {
            line.dataDir = arguments[++i];
        } else if (word.starts_with("--data-dir=")) {
            line.dataDir = word.substr(std::string_view("--data-dir=").size());
        } else if (!word.starts_with("-")) {
            // The first word without a dash is the name; what follows is kept in order, its
            // options unread.
            line.name = word;
            for (std::size_t j = i + 1; j < arguments.size(); ++j) {
                // --data-dir after the subcommand counts as well.
                if (arguments[j] == "--data-dir" && j + 1 < arguments.size())
                    line.dataDir = arguments[++j];
                else if (arguments[j].starts_with("--data-dir="))
                    line.dataDir = arguments[j].substr(std::string_view("--data-dir=").size());
                else
                    line.words.push_back(arguments[j]);
            }
            return line;
        }
    }
    return std::nullopt;
}

int RunCommandLine(int argc, char** argv, const SubcommandLine& line,
                   const std::string& installedBin) {
    // Must exist before the executable's folder is asked for below; the name set next becomes part
    // of the per-user folder's path.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tellomat"));
    // "--data-dir=" gives an empty text, which differs from the option being absent.
    if (line.dataDir && line.dataDir->empty()) {
        std::cerr << "tellomat: --data-dir needs a folder\n";
        return SubcommandUsageError;
    }
    ProgramFolders folders{
        .executable = QCoreApplication::applicationDirPath().toStdString(),
        .installedBin = installedBin,
        .perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(),
        .dataDir = {},
    };
    if (line.dataDir)
        folders.dataDir = QDir(QString::fromStdString(*line.dataDir)).absolutePath().toStdString();
    const std::filesystem::path folder = ProgramFilesFolder(folders);
    return RunSubcommand(line.name, line.words, ProgramFilesIn(folder),
                         {std::cin, std::cout, std::cerr});
}
