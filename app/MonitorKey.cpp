#include "app/MonitorKey.h"

#include "chip/frmChipMonitor.h"

#include <QCoreApplication>
#include <QKeyEvent>

MonitorKey::MonitorKey(frmChipMonitor& monitor) : monitor_(monitor) {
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
            monitor_.ShowMonitor();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
