#include "platform/DisplayStart.h"

#include <QApplication>
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>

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

// Qt reports a display it cannot reach with warnings and then qFatal, which aborts; the
// fatal message is where the program takes over.
void HoldStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg)
        ExitForLackOfDisplay();
    HeldMessages().append({type, context.category, text});
}

} // namespace

bool DisplayNamed() {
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
    if (!DisplayNamed())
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
