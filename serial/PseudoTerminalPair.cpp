// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PseudoTerminalPair.h"

#include "serial/TerminalSettings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <utility>

PseudoTerminalPair::PseudoTerminalPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    char name[128];
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name, sizeof name) != 0) {
        if (master_ >= 0)
            close(master_);
        master_ = -1;
        return;
    }
    slaveName_ = name;
    slave_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave_ < 0)
        return;
    // Raw: every byte as it is, no echo back to the program, no line editing.
    termios mode{};
    tcgetattr(slave_, &mode);
    cfmakeraw(&mode);
    tcsetattr(slave_, TCSANOW, &mode);
    if (pipe(wakePipe_) != 0)
        wakePipe_[0] = wakePipe_[1] = -1;
    else
        fcntl(wakePipe_[0], F_SETFL, O_NONBLOCK);
}

PseudoTerminalPair::~PseudoTerminalPair() {
    for (const int fd : {master_, slave_, wakePipe_[0], wakePipe_[1]})
        if (fd >= 0)
            close(fd);
}

bool PseudoTerminalPair::WatchDiscards() {
    int on = 1;
    watchingDiscards_ = master_ >= 0 && ioctl(master_, TIOCPKT, &on) == 0;
    return watchingDiscards_;
}

void PseudoTerminalPair::ReadStatus(unsigned char status) {
    if ((status & TIOCPKT_FLUSHWRITE) != 0)
        discarded_ = true;
}

bool PseudoTerminalPair::TakeDiscard() {
    if (!watchingDiscards_)
        return false;
    // A read of one byte returns a status that waits, alone; with none, it returns only the
    // mark that data follows and leaves the data where it is.
    unsigned char status = TIOCPKT_DATA;
    if (read(master_, &status, 1) == 1 && status != TIOCPKT_DATA)
        ReadStatus(status);
    return std::exchange(discarded_, false);
}

std::optional<std::uint8_t> PseudoTerminalPair::ReadByte() {
    if (master_ < 0)
        return std::nullopt;
    if (!watchingDiscards_) {
        unsigned char byte = 0;
        if (read(master_, &byte, 1) == 1)
            return byte;
        return std::nullopt;
    }
    // In packet mode every read starts with a status byte: the mark of data, or news of the
    // program's side alone (a discard, a flush of its input) before any data.
    for (;;) {
        unsigned char packet[2] = {};
        const ssize_t got = read(master_, packet, sizeof packet);
        if (got == 2 && packet[0] == TIOCPKT_DATA)
            return packet[1];
        if (got != 1 || packet[0] == TIOCPKT_DATA)
            return std::nullopt;
        ReadStatus(packet[0]);
        if (discarded_)
            return std::nullopt;
    }
}

int PseudoTerminalPair::Unread() const {
    int unread = 0;
    if (master_ < 0 || ioctl(master_, FIONREAD, &unread) != 0)
        return 0;
    return unread;
}

bool PseudoTerminalPair::WaitForByte(std::chrono::microseconds timeout) {
    if (master_ < 0)
        return false;
    std::array<pollfd, 2> fds{{{master_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}}};
    const int count = wakePipe_[0] >= 0 ? 2 : 1;
    // poll counts in milliseconds; a shorter wait sleeps for the rest of it.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(timeout);
    if (poll(fds.data(), static_cast<nfds_t>(count), static_cast<int>(milliseconds.count())) <= 0) {
        if (timeout > milliseconds)
            usleep(static_cast<useconds_t>((timeout - milliseconds).count()));
        return Unread() > 0;
    }
    if (count == 2 && fds[1].revents) {
        char drained[64];
        while (read(wakePipe_[0], drained, sizeof drained) > 0) {
        }
    }
    return Unread() > 0;
}

void PseudoTerminalPair::Wait(std::optional<std::chrono::microseconds> timeout, bool forByte) {
    // A discard shows at the master as urgent news, whether its bytes are awaited or not.
    const short masterEvents =
        static_cast<short>((forByte ? POLLIN : 0) | (watchingDiscards_ ? POLLPRI : 0));
    std::array<pollfd, 2> fds{{{wakePipe_[0], POLLIN, 0}, {master_, masterEvents, 0}}};
    const int count = masterEvents != 0 && master_ >= 0 ? 2 : 1;
    timespec limit{};
    if (timeout) {
        const long long micro = std::max<long long>(timeout->count(), 0);
        limit.tv_sec = static_cast<time_t>(micro / 1'000'000);
        limit.tv_nsec = static_cast<long>(micro % 1'000'000 * 1000);
    }
    // Without the pipe nothing could wake the wait: it looks again now and then.
    const bool unwakeable = wakePipe_[0] < 0;
    if (unwakeable && (!timeout || *timeout > std::chrono::milliseconds(20)))
        limit = {0, 20'000'000};
    if (unwakeable) {
        fds[0] = fds[1];
        if (count == 1) {
            nanosleep(&limit, nullptr);
            return;
        }
    }
    const int watched = unwakeable ? 1 : count;
    const bool limited = timeout.has_value() || unwakeable;
    if (ppoll(fds.data(), static_cast<nfds_t>(watched), limited ? &limit : nullptr, nullptr) > 0 &&
        !unwakeable && fds[0].revents) {
        char drained[64];
        while (read(wakePipe_[0], drained, sizeof drained) > 0) {
        }
    }
}

void PseudoTerminalPair::Wake() {
    const char wake = 'w';
    if (wakePipe_[1] >= 0)
        (void)!write(wakePipe_[1], &wake, 1);
}

int PseudoTerminalPair::BaudRate() const {
    return TerminalBaudRate(slave_);
}

bool PseudoTerminalPair::HardwareHandshaking() const {
    return TerminalHardwareHandshaking(slave_);
}
