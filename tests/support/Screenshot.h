// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Saves a picture of the window as <name>.png in the folder named by the environment variable
// TELLOMAT_SCREENSHOTS, when it is set (named with the high-resolution setting the tests run
// on, if any); does nothing otherwise. For looking at layouts.
void SaveScreenshot(QWidget* window, const QString& name);
