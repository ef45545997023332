// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// Runs `work` once, in the event loop's first quiet moment after the window was first painted:
// work that start-up need not wait for (a window that may be wanted later, built hidden) is
// done when the user has the window before them and has not yet had time to use it. Nothing
// runs when the window goes first.
void AfterFirstPaint(QWidget* window, std::function<void()> work);
