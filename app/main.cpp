// Tellomat: parses the command line, finds the program's files, shows the main window.
#include "app/ProgramFiles.h"
#include "app/frmUtility.h"
#include "platform/ProgramFont.h"
#include "platform/QtDialogs.h"
#include "platform/WindowGeometry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Names the program and reads its command line; --help and --version answer and exit here.
void ReadCommandLine(const QCoreApplication& application, QCommandLineParser& parser,
                     const QCommandLineOption& dataDir) {
    QCoreApplication::setApplicationName(QStringLiteral("tellomat"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    parser.setApplicationDescription(
        QStringLiteral("Editor and controller for the Quelvox speech and sound chip."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(dataDir);
    parser.process(application);
}

// Qt aborts with a plugin error when it cannot reach a display; say plainly what is wrong.
bool DisplayAvailable() {
#if defined(Q_OS_LINUX)
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv) {
    QCommandLineOption dataDir(QStringLiteral("data-dir"),
                               QStringLiteral("Keep the settings, dictionary and sound presets "
                                              "files in <dir> instead of the program's folder."),
                               QStringLiteral("dir"));

    if (!DisplayAvailable()) {
        // --help and --version still work without a display.
        QCoreApplication console(argc, argv);
        QCommandLineParser parser;
        ReadCommandLine(console, parser, dataDir);
        std::fputs("tellomat: no display to show the window on (DISPLAY is not set).\n"
                   "Start it from a desktop session, or in a virtual display:\n"
                   "  xvfb-run -a tellomat\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QCommandLineParser parser;
    ReadCommandLine(app, parser, dataDir);

    QString folder = QCoreApplication::applicationDirPath();
    if (parser.isSet(dataDir)) {
        folder = QDir(parser.value(dataDir)).absolutePath();
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "tellomat: cannot create the folder %s\n",
                         folder.toLocal8Bit().constData());
            return 1;
        }
    }

    UseProgramFont();
    QtDialogs dialogs;
    frmUtility window(ProgramFilesIn(folder.toStdString()), dialogs);
    window.show();
    CenterOnScreen(&window);
    return app.exec();
}
