// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/ProgramFont.h"

#include <QApplication>
#include <QFont>

// Sets the application-wide font; the style hint steers Qt's substitute where the family is not
// installed.
void UseProgramFont() {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.0);
    QApplication::setFont(font);
}
