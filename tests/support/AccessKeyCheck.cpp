// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/AccessKeyCheck.h"

#include "windowkit/AccessKeys.h"
#include "windowkit/WrappingButton.h"
#include "windowkit/WrappingCheckBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include <cctype>
#include <map>

namespace {

// Turns a window's buttons or a menu's items into pairs of name and caption, then judges both
// kinds by the same two passes. The first pass records which item owns each key and reports
// clashes; the second reports items that have no key though a character of their caption is still
// free.
struct Captioned {
    std::string name;
    std::string caption;
};

std::string CaptionOf(const QAbstractButton* button) {
    if (const auto* wrapping = qobject_cast<const WrappingButton*>(button))
        return wrapping->Caption().toStdString();
    if (const auto* wrapping = qobject_cast<const WrappingCheckBox*>(button))
        return wrapping->Caption().toStdString();
    return button->text().toStdString();
}

std::vector<std::string> Faults(const std::vector<Captioned>& items) {
    std::map<char, std::string> owner;
    std::vector<std::string> faults;
    for (const Captioned& item : items)
        if (const char key = AccessKeyOf(item.caption)) {
            // emplace keeps the first owner, so a third item with the same key is also reported
            // against the first.
            const auto [at, fresh] = owner.emplace(key, item.name);
            if (!fresh)
                faults.push_back("Alt+" + std::string(1, key) + " on both " + at->second + " and " +
                                 item.name);
        }
    // This needs the finished map: a letter may be taken by an item further down the list.
    for (const Captioned& item : items) {
        if (AccessKeyOf(item.caption))
            continue;
        bool letterFree = false;
        // Only the text before a tab counts: "Cut\tCtrl+X" offers c, u and t, but not x. Without a
        // tab, find gives npos and the whole caption is searched.
        for (char c : item.caption.substr(0, item.caption.find('\t')))
            if (std::isalnum(static_cast<unsigned char>(c)) &&
                !owner.contains(static_cast<char>(std::tolower(static_cast<unsigned char>(c)))))
                letterFree = true;
        if (letterFree)
            faults.push_back(item.name + " \"" + item.caption + "\" has no access key");
    }
    return faults;
}

} // namespace

std::vector<std::string> AccessKeyFaults(const QWidget& window) {
    std::vector<Captioned> items;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const std::string caption = CaptionOf(button);
        if (!caption.empty())
            items.push_back({button->objectName().toStdString(), caption});
    }
    return Faults(items);
}

std::vector<std::string> AccessKeyFaults(const QMenu& menu) {
    std::vector<Captioned> items;
    // An action is named by its own text; the items of submenus are not visited.
    for (const QAction* action : menu.actions())
        if (!action->isSeparator() && !action->text().isEmpty())
            items.push_back({action->text().toStdString(), action->text().toStdString()});
    return Faults(items);
}
