#pragma once

// The line settings a program last gave a terminal device, read through any descriptor open
// on it (a pseudo-terminal's slave: its master has settings of its own).

// The baud rate, or 0 when it is not one of the usual rates or cannot be read.
[[nodiscard]] int TerminalBaudRate(int descriptor);
// Whether RTS/CTS handshaking is on; false when it cannot be read.
[[nodiscard]] bool TerminalHardwareHandshaking(int descriptor);
