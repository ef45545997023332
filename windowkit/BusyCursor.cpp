// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/BusyCursor.h"

#include <QApplication>

// Pushes a wait cursor on the application's override stack and pops it on destruction.
BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}
