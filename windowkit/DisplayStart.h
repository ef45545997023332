// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QApplication;

// Starts the QApplication, or, when there is no display to show windows on (none named, or
// one that cannot be reached), says so in two lines and ends the program with exit code 1
// instead of Qt's abort. Qt's own start-up warnings are held back and shown only when the
// start succeeds.
[[nodiscard]] std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv);

// True when a display is named or another Qt platform is asked for (QT_QPA_PLATFORM, or Qt's
// own -platform NAME on the command line); without one, --help and --version still answer
// from a console application.
[[nodiscard]] bool DisplayNamed(int argc, char** argv);

// The two lines that say there is no display; ends the program with exit code 1.
[[noreturn]] void ExitForLackOfDisplay();
