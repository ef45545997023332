// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/OptionPair.h"

#include <QButtonGroup>
#include <QRadioButton>

// An exclusive group cannot be left with no button selected, and a non-exclusive one lets a
// click deselect a button. So the group is exclusive exactly while one of its buttons is
// selected.
OptionPair::OptionPair(QRadioButton* first, QRadioButton* second)
    : QObject(first), group_(new QButtonGroup(this)) {
    group_->addButton(first);
    group_->addButton(second);
    group_->setExclusive(first->isChecked() || second->isChecked());
    connect(group_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool selected) {
        if (selected)
            group_->setExclusive(true);
    });
}

void OptionPair::SetSelected(QRadioButton* button, bool selected) {
    if (button->isChecked() == selected)
        return;
    if (!selected)
        group_->setExclusive(false);
    button->setChecked(selected);
}
