// SPDX-License-Identifier: GPL-3.0-or-later
// Tellomat: parses the command line, finds the program's files, shows the main window.
#include "app/ProgramWindows.h"
#include "cli/CommandLine.h"
#include "cli/Subcommands.h"
#include "program/ProgramFiles.h"
#include "sound/SoundOutputLibrary.h"
#include "windowkit/DisplayStart.h"
#include "windowkit/EndOnSignal.h"
#include "windowkit/ProgramFont.h"
#include "windowkit/QtDialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifndef TELLOMAT_INSTALLED_BINDIR
#define TELLOMAT_INSTALLED_BINDIR ""
#endif

namespace {

// The folder of the three program files for this copy and this command line.
QString ProgramFolder(const QCommandLineParser& parser, const QCommandLineOption& dataDir) {
    const std::optional<std::string> given =
        parser.isSet(dataDir) ? std::optional(parser.value(dataDir).toStdString()) : std::nullopt;
    return QString::fromStdString(
        ProgramFolderOfThisCopy(given, TELLOMAT_INSTALLED_BINDIR).string());
}

QCommandLineOption DataDirOption() {
    return {QStringLiteral("data-dir"),
            QStringLiteral("Keep the settings, dictionary, sound presets and virtual chip memory "
                           "files in <dir>."),
            QStringLiteral("dir")};
}

// The window run's options, with Qt's own let through: those Qt has not taken out of the
// arguments (the display options on a platform other than X11, say, or all of them before
// Qt has started) pass with their values, a word with one dash as one option as Qt writes
// them.
void DeclareOptions(QCommandLineParser& parser) {
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(DataDirOption());
    AddRunOptions(parser);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const auto addHidden = [&parser](std::string_view name, const QString& valueName) {
        QCommandLineOption option(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), QString(),
            valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const std::string_view name : QtOptionsWithValue)
        addHidden(name, QStringLiteral("value"));
    for (const std::string_view name : QtOptionsWithoutValue)
        addHidden(name, QString());
}

// A line Qt's parser cannot read, or an empty --data-dir (which would quietly mean the
// current folder, seldom what was meant), is a usage error, as for the subcommands: said and
// ended here with exit code 2.
void ExitOnUsageError(const QCommandLineParser& parser, bool understood) {
    if (!understood) {
        std::fprintf(stderr, "tellomat: %s\nTry 'tellomat --help' for more information.\n",
                     parser.errorText().toLocal8Bit().constData());
        std::exit(2);
    }
    if (parser.isSet(DataDirOption()) && parser.value(DataDirOption()).isEmpty()) {
        std::fputs("tellomat: --data-dir needs a folder; \"\" names none.\n"
                   "Try 'tellomat --help' for more information.\n",
                   stderr);
        std::exit(2);
    }
}

// Reads the command line before anything is started, so that a usage error is one whatever
// the display; true when it asks for the help or the version, which need no display either
// (--help-all names the options of Qt's windows too, and so is answered by a window run).
bool AnswersWithoutWindows(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    DeclareOptions(parser);
    ExitOnUsageError(parser, parser.parse(arguments));
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"));
}

// Names the program and reads its command line; --help (which names the folder of the
// program's files) and --version answer and exit here. Returns that folder.
QString ReadCommandLine(const QCoreApplication& application, QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(QStringLiteral("tellomat"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    DeclareOptions(parser);
    // A first reading finds --data-dir, so that the help can name the folder in use.
    const bool understood = parser.parse(application.arguments());
    const QString folder = ProgramFolder(parser, DataDirOption());
    parser.setApplicationDescription(
        QStringLiteral("Editor and controller for the Quelvox speech and sound chip.\n"
                       "Files are kept in %1\n\n%2")
            .arg(folder, QString::fromStdString(SubcommandSummary())));
    ExitOnUsageError(parser, understood);
    parser.process(application);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    // A subcommand runs without windows, so before the display is looked for.
    if (const auto line = FindSubcommand(std::vector<std::string>(argv, argv + argc)))
        return RunCommandLine(argc, argv, *line, TELLOMAT_INSTALLED_BINDIR);

    if (AnswersWithoutWindows(argc, argv) || !DisplayNamed(argc, argv)) {
        // --help and --version work without a display, and end here.
        QCoreApplication console(argc, argv);
        QCommandLineParser parser;
        (void)ReadCommandLine(console, parser);
        ExitForLackOfDisplay();
    }

    const std::unique_ptr<QApplication> app = StartOnDisplay(argc, argv);
    QCommandLineParser parser;
    const QString folder = ReadCommandLine(*app, parser);
    // The per-user folder of an installed copy is made on first use, like a --data-dir one.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tellomat: cannot create the folder %s\n",
                     folder.toLocal8Bit().constData());
        return 1;
    }

    UseProgramFont();
    QtDialogs dialogs;
    int exitCode = 0;
    {
        ProgramWindows windows(ProgramFilesIn(folder.toStdString()), dialogs, RunOptionsOf(parser));
        frmUtility& window = windows.Main();
        const EndOnSignal ending(window, [&window] { window.Link().StopSending(); });
        windows.Show();
        exitCode = app->exec();
    }
    // The windows have saved what they save and are gone.
    return EndOfRun(exitCode);
}
