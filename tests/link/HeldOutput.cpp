// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/link/HeldOutput.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

// Needs the device open only briefly: the hold belongs to the terminal, not to this descriptor, so
// it outlasts the close.
bool HoldOutput(const std::string& path, bool hold) {
    const int device = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0)
        return false;
    const bool taken = tcflow(device, hold ? TCOOFF : TCOON) == 0;
    close(device);
    return taken;
}
