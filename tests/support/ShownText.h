// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/ShownCaption.h"
#include "windowkit/WrappingButton.h"
#include "windowkit/WrappingCheckBox.h"

#include <QAbstractButton>
#include <QAction>

#include <string>

// A caption as the user reads it: the "&" that marks its access key left out, "&&" one "&".
// Captions are compared this way, so that the choice of a key changes no test of the words.
[[nodiscard]] inline std::string ShownText(const QString& caption) {
    return ShownCaption(caption).toStdString();
}

[[nodiscard]] inline std::string ShownText(const QAbstractButton* button) {
    if (const auto* wrapping = qobject_cast<const WrappingButton*>(button))
        return ShownText(wrapping->Caption());
    if (const auto* wrapping = qobject_cast<const WrappingCheckBox*>(button))
        return ShownText(wrapping->Caption());
    return ShownText(button->text());
}

[[nodiscard]] inline std::string ShownText(const QAction* action) {
    return ShownText(action->text());
}
