/*
 * Runs QLineEdit's own handling first, so focusLost reaches its receivers after it.
 */
#include "platform/FocusLineEdit.h"

void FocusLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit focusLost();
}
