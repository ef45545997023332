// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowkit/Twips.h"

class QWidget;

// Places a control at a rectangle given in twips, relative to its parent, converted with
// the widget's logical DPI.
void PlaceInTwips(QWidget* control, const TwipsRect& rect);

// Pixels of a length in twips on the widget's screen.
[[nodiscard]] int TwipsX(const QWidget* widget, int twips);
[[nodiscard]] int TwipsY(const QWidget* widget, int twips);
[[nodiscard]] int PixelsToTwipsX(const QWidget* widget, int pixels);
[[nodiscard]] int PixelsToTwipsY(const QWidget* widget, int pixels);

// A window with a client area of the given size in twips that the user cannot resize.
void SetFixedClientSizeInTwips(QWidget* window, int width, int height);

// A tool window: small title bar where the platform has one, no minimise or maximise button,
// not shown in the task bar.
void MakeToolWindow(QWidget* window);

// Moves the window so that it stands in the middle of the screen it is on.
void CenterOnScreen(QWidget* window);
