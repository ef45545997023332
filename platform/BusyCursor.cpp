/*
 * Pushes a wait cursor onto Qt's override stack and pops it at the end, so nested objects work.
 */
#include "platform/BusyCursor.h"

#include <QApplication>

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
}
