// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FocusLineEdit.h"

void FocusLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Emitted last, so handlers find QLineEdit's own focus-out handling done.
    emit focusLost();
}
