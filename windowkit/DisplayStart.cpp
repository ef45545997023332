// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/DisplayStart.h"

#include <QApplication>
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* category; // Qt's categories are names that live for the whole run
    QString text;
};

QList<HeldMessage>& HeldMessages() {
    static QList<HeldMessage> held;
    return held;
}

// The platform plugin QT_QPA_PLATFORM asked for when Qt found no such plugin: Qt warns
// 'Could not find the Qt platform plugin "NAME" in ...' before its fatal message. A plugin
// that was found but could not start (no display to reach) is no such case.
QString MissingPlugin() {
    const QString start = QStringLiteral("Could not find the Qt platform plugin \"");
    for (const HeldMessage& message : HeldMessages()) {
        const qsizetype at = message.text.indexOf(start);
        if (at < 0)
            continue;
        const qsizetype from = at + start.size();
        const qsizetype end = message.text.indexOf(QLatin1Char('"'), from);
        if (end > from)
            return message.text.mid(from, end - from);
    }
    return {};
}

// Those Qt's fatal message names: "Available platform plugins are: a, b, c."
QString AvailablePlugins(const QString& fatalText) {
    const QString start = QStringLiteral("Available platform plugins are: ");
    const qsizetype at = fatalText.indexOf(start);
    if (at < 0)
        return {};
    QString names = fatalText.mid(at + start.size()).trimmed();
    if (names.endsWith(QLatin1Char('.')))
        names.chop(1);
    return names;
}

[[noreturn]] void ExitForMissingPlugin(const QString& plugin, const QString& available) {
    std::fprintf(stderr,
                 "tellomat: there is no Qt platform plugin \"%s\", which QT_QPA_PLATFORM asks "
                 "for.\nUnset QT_QPA_PLATFORM to use the desktop's own, or name one of: %s\n",
                 plugin.toLocal8Bit().constData(),
                 available.isEmpty() ? "(none found)" : available.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt reports a display it cannot reach, or a platform plugin it cannot find, with warnings
// and then qFatal, which aborts; the fatal message is where the program takes over.
void HoldStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const QString plugin = MissingPlugin();
        if (!plugin.isEmpty())
            ExitForMissingPlugin(plugin, AvailablePlugins(text));
        ExitForLackOfDisplay();
    }
    HeldMessages().append({type, context.category, text});
}

} // namespace

bool DisplayNamed(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view word = argv[i];
        if ((word == "-platform" || word == "--platform") && *argv[i + 1] != '\0')
            return true;
    }
#if defined(Q_OS_LINUX)
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
#else
    return true;
#endif
}

void ExitForLackOfDisplay() {
    std::fputs("tellomat: no display to show the window on (DISPLAY is not set, or names no "
               "display that can be reached).\n"
               "Start it from a desktop session, or in a virtual display: xvfb-run -a tellomat\n",
               stderr);
    std::fflush(stderr);
    // Qt is half started here; nothing of it may run its clean-up.
    std::_Exit(1);
}

std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv) {
    if (!DisplayNamed(argc, argv))
        ExitForLackOfDisplay();
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessages);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : HeldMessages())
        previous(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category),
                 message.text);
    HeldMessages().clear();
    return application;
}
