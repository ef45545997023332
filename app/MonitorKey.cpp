// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MonitorKey.h"

#include <QCoreApplication>
#include <QKeyEvent>

MonitorKey::MonitorKey(std::function<void()> showMonitor) : showMonitor_(std::move(showMonitor)) {
    QCoreApplication::instance()->installEventFilter(this);
}

MonitorKey::~MonitorKey() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool MonitorKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_M)) {
            // Taken here, so the text box that has the focus does not see it as well.
            showMonitor_();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
