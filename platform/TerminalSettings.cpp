/*
 * Reads a terminal's current settings afresh on each call and changes none of them.
 */
#include "platform/TerminalSettings.h"

#include <termios.h>

int TerminalBaudRate(int descriptor) {
    termios mode{};
    // A negative descriptor, as from a failed open, is treated like a failed read.
    if (descriptor < 0 || tcgetattr(descriptor, &mode) != 0)
        return 0;
    // The B constants are codes that need not equal the rate; only the output speed is looked at.
    switch (cfgetospeed(&mode)) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

bool TerminalHardwareHandshaking(int descriptor) {
    termios mode{};
    if (descriptor < 0 || tcgetattr(descriptor, &mode) != 0)
        return false;
    return (mode.c_cflag & CRTSCTS) != 0;
}
