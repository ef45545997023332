// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/PaletteCell.h"

// Sets a clickable label up as a cell. Plain text keeps markup in a caption literal, and an empty
// tooltip is not set.
PaletteCell::PaletteCell(const QString& caption, const QString& tooltip, QWidget* parent)
    : ClickableLabel(caption, parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setAutoFillBackground(true);
    if (!tooltip.isEmpty())
        setToolTip(tooltip);
}
