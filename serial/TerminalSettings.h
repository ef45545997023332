// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/LineRates.h"

#include <string>

// The line settings a program last gave a terminal device, read through any descriptor open
// on it (a pseudo-terminal's slave: its master has settings of its own). A terminal has one
// set of settings for all who have it open: what one program sets, another reads.

// The baud rate, or 0 when it is not one of the usual rates or cannot be read.
[[nodiscard]] int TerminalBaudRate(int descriptor);
// Whether RTS/CTS handshaking is on; false when it cannot be read.
[[nodiscard]] bool TerminalHardwareHandshaking(int descriptor);

// TerminalBaudRate reads back and SetTerminalBaudRate sets the UsualBaudRates.

// True for one of UsualBaudRates.
[[nodiscard]] bool IsUsualBaudRate(int baudRate);

// Sets the terminal device's baud rate, in and out, leaving its other settings as they are;
// false when the device cannot be opened or set, or the rate is not a usual one. The device
// is opened without becoming the program's controlling terminal and without waiting.
[[nodiscard]] bool SetTerminalBaudRate(const std::string& device, int baudRate);

// How many columns the terminal shows; 0 when it does not say (a pseudo-terminal nobody
// sized) or the descriptor is no terminal.
[[nodiscard]] int TerminalColumns(int descriptor);
