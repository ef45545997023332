// Tellomat: parses the command line, finds the program's files, shows the main window.
#include "app/CommandLine.h"
#include "app/ProgramFiles.h"
#include "app/ProgramWindows.h"
#include "app/Subcommands.h"
#include "platform/DisplayStart.h"
#include "platform/EndOnSignal.h"
#include "platform/ProgramFont.h"
#include "platform/QtDialogs.h"
#include "platform/SoundOutputLibrary.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>
#include <cstdlib>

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

// Names the program and reads its command line; --help (which names the folder of the
// program's files) and --version answer and exit here. Returns that folder.
QString ReadCommandLine(const QCoreApplication& application, QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(QStringLiteral("tellomat"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Keep the settings, dictionary, sound presets and virtual chip memory "
                       "files in <dir>."),
        QStringLiteral("dir"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(dataDir);
    AddRunOptions(parser);
    // Qt's own options are Qt's: those Qt has not taken out of the arguments (the display
    // options on a platform other than X11, say) are let through with their values, a word
    // with one dash as one option as Qt writes them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const std::string_view name : QtOptionsWithValue) {
        QCommandLineOption option(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), QString(),
            QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // A first reading finds --data-dir, so that the help can name the folder in use.
    const bool understood = parser.parse(application.arguments());
    const QString folder = ProgramFolder(parser, dataDir);
    parser.setApplicationDescription(
        QStringLiteral("Editor and controller for the Quelvox speech and sound chip.\n"
                       "Files are kept in %1\n\n%2")
            .arg(folder, QString::fromStdString(SubcommandSummary())));
    // A line Qt's parser cannot read is a usage error, as for the subcommands.
    if (!understood) {
        std::fprintf(stderr, "tellomat: %s\nTry 'tellomat --help' for more information.\n",
                     parser.errorText().toLocal8Bit().constData());
        std::exit(2);
    }
    parser.process(application);
    // An empty folder would quietly mean the current one, which is seldom what was meant.
    if (parser.isSet(dataDir) && parser.value(dataDir).isEmpty()) {
        std::fputs("tellomat: --data-dir needs a folder; \"\" names none.\n"
                   "Try 'tellomat --help' for more information.\n",
                   stderr);
        std::exit(2);
    }
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    // A subcommand runs without windows, so before the display is looked for.
    if (const auto line = FindSubcommand(std::vector<std::string>(argv, argv + argc)))
        return RunCommandLine(argc, argv, *line, TELLOMAT_INSTALLED_BINDIR);

    if (!DisplayNamed(argc, argv)) {
        // --help and --version still work without a display.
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
