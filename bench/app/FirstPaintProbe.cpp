// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a Qt program with LD_PRELOAD, so that the bare window and the program are timed
// the same way from outside: once the first top-level window has been painted and the event
// loop has turned after it, the monotonic clock in nanoseconds is written as a decimal line to
// the descriptor named by TELLOMAT_PROBE_FD. Unless TELLOMAT_PROBE_KEEP_RUNNING is set, the
// program then ends at once, without its clean-up: only its start is measured.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

bool painted = false;

void TellFirstPaint() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* named = std::getenv("TELLOMAT_PROBE_FD");
    if (named) {
        char line[32];
        const int length =
            std::snprintf(line, sizeof line, "%lld\n",
                          static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        (void)!write(std::atoi(named), line, static_cast<std::size_t>(length));
    }
    if (!std::getenv("TELLOMAT_PROBE_KEEP_RUNNING"))
        _exit(0);
}

// Qt calls this before it delivers each event; returning false lets the event go on as usual.
bool SeeEvent(void** data) {
    auto* receiver = static_cast<QObject*>(data[0]);
    const auto* event = static_cast<const QEvent*>(data[1]);
    if (!painted && event->type() == QEvent::Paint && receiver->isWidgetType() &&
        static_cast<QWidget*>(receiver)->isWindow()) {
        painted = true;
        // A zero timer runs when the paint and the events it brought with it are done.
        QTimer::singleShot(0, &TellFirstPaint);
    }
    return false;
}

[[gnu::constructor]] void InstallProbe() {
    QInternal::registerCallback(QInternal::EventNotifyCallback, &SeeEvent);
}

} // namespace
