// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A caption as a button or frame shows it: "&&" is one "&", a single "&" only marks the
// letter after it.
[[nodiscard]] inline QString ShownCaption(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}
