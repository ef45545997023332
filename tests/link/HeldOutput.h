// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Holds or releases the output of the terminal device at `path` (tcflow on a descriptor of its
// own): while held, nothing written there leaves, whoever wrote it, and the system takes no
// more once its own room is full: a port whose queue never drains, as a legacy port with no
// UART behind it. True when the device took the request.
bool HoldOutput(const std::string& path, bool hold);
