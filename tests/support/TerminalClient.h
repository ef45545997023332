// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

// Another program's serial code, as small as it comes: opens a terminal device by its name,
// sets its line the way such a program does (termios, raw, a rate, RTS/CTS or not) and
// writes bytes, without any of Tellomat's own serial port code.
class TerminalClient {
  public:
    explicit TerminalClient(const std::string& device)
        : fd_(::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
    ~TerminalClient() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TerminalClient(const TerminalClient&) = delete;
    TerminalClient& operator=(const TerminalClient&) = delete;

    [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }

    // Raw eight-bit characters at this rate (a termios speed such as B2400).
    [[nodiscard]] bool SetLine(speed_t speed, bool hardwareHandshaking) {
        termios mode{};
        if (::tcgetattr(fd_, &mode) != 0)
            return false;
        ::cfmakeraw(&mode);
        if (hardwareHandshaking)
            mode.c_cflag |= CRTSCTS;
        else
            mode.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
        return ::cfsetispeed(&mode, speed) == 0 && ::cfsetospeed(&mode, speed) == 0 &&
               ::tcsetattr(fd_, TCSANOW, &mode) == 0;
    }

    // All of the bytes, or false.
    [[nodiscard]] bool Write(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (written <= 0)
                return false;
            done += static_cast<std::size_t>(written);
        }
        return true;
    }

    // Discards what it wrote that the far end has not read, as a port drops its queue.
    [[nodiscard]] bool Discard() { return ::tcflush(fd_, TCOFLUSH) == 0; }

  private:
    int fd_;
};
