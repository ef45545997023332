/*
 * Paints a widget's background red or yellow for a warning level, or in its window's button colour
 * for the normal one.
 */
#include "platform/IndicatorColour.h"

#include <QWidget>

void PaintIndicator(QWidget* box, IndicatorLevel level) {
    // Read from the window, as the box's own palette may still hold the last warning colour.
    QColor colour = box->window()->palette().color(QPalette::Button);
    switch (level) {
    case IndicatorLevel::Red:
        colour = QColor(255, 0, 0);
        break;
    case IndicatorLevel::Yellow:
        colour = QColor(255, 255, 0);
        break;
    case IndicatorLevel::Normal:
        break;
    }
    QPalette palette = box->palette();
    palette.setColor(box->backgroundRole(), colour);
    box->setPalette(palette);
}
