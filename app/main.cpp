// Tellomat: parses the command line, finds the program's files, shows the main window.
#include "app/ProgramFiles.h"
#include "app/frmUtility.h"
#include "chip/ChipPort.h"
#include "chip/frmChipMonitor.h"
#include "platform/DisplayStart.h"
#include "platform/EndOnSignal.h"
#include "platform/ProgramFont.h"
#include "platform/QtDialogs.h"
#include "platform/QtSerialPort.h"
#include "platform/WindowGeometry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

#ifndef TELLOMAT_INSTALLED_BINDIR
#define TELLOMAT_INSTALLED_BINDIR ""
#endif

namespace {

// The folder of the three program files for this copy and this command line.
QString ProgramFolder(const QCommandLineParser& parser, const QCommandLineOption& dataDir) {
    ProgramFolders folders{
        .executable = QCoreApplication::applicationDirPath().toStdString(),
        .installedBin = TELLOMAT_INSTALLED_BINDIR,
        .perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(),
        .dataDir = {},
    };
    if (parser.isSet(dataDir))
        folders.dataDir = QDir(parser.value(dataDir)).absolutePath().toStdString();
    return QString::fromStdString(ProgramFilesFolder(folders).string());
}

const QCommandLineOption& VirtualChipOption() {
    static const QCommandLineOption option(
        QStringLiteral("virtual-chip"),
        QStringLiteral("Use the virtual chip for this run; the stored port stays as it is."));
    return option;
}

const QCommandLineOption& MonitorOption() {
    static const QCommandLineOption option(
        QStringLiteral("monitor"),
        QStringLiteral("Open the Quelvox Chip Monitor at start (Ctrl+M opens it any time)."));
    return option;
}

// Names the program and reads its command line; --help (which names the folder of the
// program's files) and --version answer and exit here. Returns that folder.
QString ReadCommandLine(const QCoreApplication& application, QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(QStringLiteral("tellomat"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Keep the settings, dictionary and sound presets files in <dir>."),
        QStringLiteral("dir"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(dataDir);
    parser.addOption(VirtualChipOption());
    parser.addOption(MonitorOption());
    // A first reading finds --data-dir, so that the help can name the folder in use.
    (void)parser.parse(application.arguments());
    const QString folder = ProgramFolder(parser, dataDir);
    parser.setApplicationDescription(
        QStringLiteral("Editor and controller for the Quelvox speech and sound chip.\n"
                       "Files are kept in %1")
            .arg(folder));
    parser.process(application);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    if (!DisplayNamed()) {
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
    // The port box's "virtual" reaches the program's own chip through this port.
    auto port = std::make_unique<ChipPort>(std::make_unique<QtSerialPort>());
    ChipPort& chipPort = *port;
    frmUtility window(ProgramFilesIn(folder.toStdString()), dialogs, std::move(port));
    if (parser.isSet(VirtualChipOption()))
        window.UseVirtualChipForThisRun();
    // The monitor goes before the window that owns the port it watches.
    frmChipMonitor monitor(chipPort, dialogs);
    AddMonitorShortcut(window);
    const EndOnSignal ending(window, [&window] { window.Link().StopSending(); });
    window.show();
    CenterOnScreen(&window);
    if (parser.isSet(MonitorOption()))
        monitor.ShowMonitor();
    return app->exec();
}
