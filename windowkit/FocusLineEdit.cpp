// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/FocusLineEdit.h"

// QLineEdit finishes its own focus handling before listeners hear focusLost().
void FocusLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit focusLost();
}
