// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/WindowGeometry.h"

#include "windowkit/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Converts between twips and pixels by a widget's logical DPI, separately across and down, and
// uses this to place controls and size windows. It also sets a tool window's flags and centres a
// window.
int TwipsX(const QWidget* widget, int twips) {
    return TwipsToPixels(twips, widget->logicalDpiX());
}
int TwipsY(const QWidget* widget, int twips) {
    return TwipsToPixels(twips, widget->logicalDpiY());
}
int PixelsToTwipsX(const QWidget* widget, int pixels) {
    return PixelsToTwips(pixels, widget->logicalDpiX());
}
int PixelsToTwipsY(const QWidget* widget, int pixels) {
    return PixelsToTwips(pixels, widget->logicalDpiY());
}

void PlaceInTwips(QWidget* control, const TwipsRect& rect) {
    // Converting the edges rather than the sizes keeps neighbouring controls from drifting
    // apart by rounding.
    const int x = TwipsX(control, rect.left);
    const int y = TwipsY(control, rect.top);
    // At 96 DPI, neighbours at 0 and 100 twips, each 100 wide, have edges at pixels 0, 7 and 13.
    // Their widths become 7 and 6, so they meet exactly.
    control->setGeometry(x, y, TwipsX(control, rect.right()) - x,
                         TwipsY(control, rect.bottom()) - y);
}

void SetFixedClientSizeInTwips(QWidget* window, int width, int height) {
    window->setFixedSize(TwipsX(window, width), TwipsY(window, height));
}

void MakeToolWindow(QWidget* window) {
    // Qt hides a visible window when its flags change, so this belongs before showing it.
    window->setWindowFlags(Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

void CenterOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is centred at its current size, so the size must be set first, as ToolWindow does.
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}
