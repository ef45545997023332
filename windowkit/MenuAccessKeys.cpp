// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/MenuAccessKeys.h"

#include "windowkit/AccessKeys.h"

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

// Collects the captions of the menu's items, passes the whole list to WithAccessKeys at once and
// writes back those that come back different. The items and captions lists grow in step, so one
// index serves both and the result.
void GiveAccessKeys(QMenu& menu) {
    std::vector<QAction*> items;
    std::vector<std::string> captions;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        items.push_back(action);
        captions.push_back(action->text().toStdString());
    }
    const std::vector<std::string> keyed = WithAccessKeys(captions);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (keyed[i] != captions[i])
            items[i]->setText(QString::fromStdString(keyed[i]));
}
