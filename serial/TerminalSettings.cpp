// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/TerminalSettings.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace {

// Reads and changes the line settings of terminals through termios, and reads their width through
// ioctl. This table pairs each termios speed code with its rate: TerminalBaudRate searches it by
// code, SetTerminalBaudRate by rate. The reading functions use a descriptor that the caller owns
// and leave it open, while SetTerminalBaudRate opens and closes one of its own. Failures come back
// as 0 or false, with no reason given.
constexpr std::array<std::pair<speed_t, int>, 8> UsualRates{{{B1200, 1200},
                                                             {B2400, 2400},
                                                             {B4800, 4800},
                                                             {B9600, 9600},
                                                             {B19200, 19200},
                                                             {B38400, 38400},
                                                             {B57600, 57600},
                                                             {B115200, 115200}}};

// The speed codes above are those of UsualBaudRates, rate for rate.
constexpr bool CodesEveryUsualRate() {
    // A shorter UsualBaudRates would be read past its end here, which a constant expression may
    // not do, so the build stops on that too; a longer one fails the size comparison below.
    for (std::size_t i = 0; i < UsualRates.size(); ++i)
        if (UsualRates[i].second != UsualBaudRates[i])
            return false;
    return UsualRates.size() == UsualBaudRates.size();
}
static_assert(CodesEveryUsualRate());

} // namespace

int TerminalBaudRate(int descriptor) {
    termios mode{};
    if (descriptor < 0 || tcgetattr(descriptor, &mode) != 0)
        return 0;
    // Only the output speed is looked at; a different input speed goes unnoticed.
    const speed_t speed = cfgetospeed(&mode);
    for (const auto& [code, rate] : UsualRates)
        if (code == speed)
            return rate;
    return 0;
}

bool TerminalHardwareHandshaking(int descriptor) {
    termios mode{};
    if (descriptor < 0 || tcgetattr(descriptor, &mode) != 0)
        return false;
    return (mode.c_cflag & CRTSCTS) != 0;
}

bool IsUsualBaudRate(int baudRate) {
    return std::find(UsualBaudRates.begin(), UsualBaudRates.end(), baudRate) !=
           UsualBaudRates.end();
}

bool SetTerminalBaudRate(const std::string& device, int baudRate) {
    speed_t speed = 0;
    bool usual = false;
    for (const auto& [code, rate] : UsualRates)
        if (rate == baudRate) {
            speed = code;
            usual = true;
        }
    // Refused before the device is opened, so an unusual rate leaves it untouched.
    if (!usual)
        return false;
    const int descriptor = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    termios mode{};
    // The current mode is read first so that the other settings are written back unchanged. The
    // chain stops at the first failure, so nothing reaches the device unless both speeds were
    // accepted.
    const bool set = tcgetattr(descriptor, &mode) == 0 && cfsetispeed(&mode, speed) == 0 &&
                     cfsetospeed(&mode, speed) == 0 && tcsetattr(descriptor, TCSANOW, &mode) == 0;
    close(descriptor);
    return set;
}

int TerminalColumns(int descriptor) {
    winsize size{};
    if (ioctl(descriptor, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}
