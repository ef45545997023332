// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/ValueCheckBox.h"

// Translates Qt's three check states to the stored numbers and back. SetValue takes a number other
// than 1 or 2 as unticked, so 7 reads back as 0.
int ValueCheckBox::Value() const {
    switch (checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

void ValueCheckBox::SetValue(int value) {
    setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
}

// Replaces Qt's own stepping, which in a three-state box would let clicks reach the greyed state.
void ValueCheckBox::nextCheckState() {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
