// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/link/PseudoTerminal.h"

#include "chipfacts/LineRates.h"

#include "serial/TerminalSettings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// Sets up both ends in an order that matters: the master must be granted and unlocked before its
// slave can be opened by name.
PseudoTerminal::PseudoTerminal() {
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0)
        throw std::runtime_error("cannot name the pseudo-terminal");
    slaveName_ = name;
    slave_ = open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0)
        throw std::runtime_error("cannot open the pseudo-terminal's slave");
    // Raw both ways: no echo, no line editing, every byte as it is.
    termios mode{};
    tcgetattr(slave_, &mode);
    cfmakeraw(&mode);
    tcsetattr(slave_, TCSANOW, &mode);
    if (pipe(wakePipe_) != 0)
        throw std::runtime_error("cannot make a pipe");
    // Started last, because ReadLoop polls wakePipe_ and master_ from its first pass.
    reader_ = std::thread([this] { ReadLoop(); });
}

// The 's' byte wakes the reader out of its endless poll, and the join comes before the closing so
// that no descriptor is closed while the thread still uses it. After CloseMaster master_ is -1 and
// is skipped.
PseudoTerminal::~PseudoTerminal() {
    const char stop = 's';
    (void)!write(wakePipe_[1], &stop, 1);
    reader_.join();
    for (int fd : {master_.load(), slave_, wakePipe_[0], wakePipe_[1]})
        if (fd >= 0)
            close(fd);
}

// Other threads steer this loop through one-byte commands in the pipe. The master is closed here,
// in the thread that reads it, so a read never meets a descriptor closed by another thread.
void PseudoTerminal::ReadLoop() {
    for (;;) {
        pollfd fds[2] = {{wakePipe_[0], POLLIN, 0}, {master_.load(), POLLIN, 0}};
        // With the master gone the pipe alone is polled, so the loop lives on until the
        // destructor's 's'.
        const int count = master_ >= 0 ? 2 : 1;
        if (poll(fds, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents) {
            char command = 0;
            if (read(wakePipe_[0], &command, 1) != 1 || command == 's')
                return;
            // 'c': the far end goes away.
            {
                // CloseMaster tests master_ under this mutex; changing it without the lock could
                // let the notification fall between that test and the sleep, and be missed.
                std::lock_guard lock(mutex_);
                close(master_.exchange(-1));
            }
            masterClosed_.notify_all();
            continue;
        }
        if (count == 2 && fds[1].revents) {
            unsigned char buffer[4096];
            const ssize_t got = read(master_, buffer, sizeof buffer);
            // One time serves the whole chunk: bytes fetched by the same read are recorded as
            // arriving together.
            const Clock::time_point at = Clock::now();
            if (got <= 0)
                continue;
            {
                std::lock_guard lock(mutex_);
                for (ssize_t i = 0; i < got; ++i)
                    arrivals_.push_back({buffer[i], at});
            }
            // Wakes a wait in the test's thread.
            QMetaObject::invokeMethod(
                &notifier_, [] {}, Qt::QueuedConnection);
        }
    }
}

std::string PseudoTerminal::Bytes() const {
    std::lock_guard lock(mutex_);
    std::string bytes;
    for (const Arrival& arrival : arrivals_)
        bytes += static_cast<char>(arrival.Byte);
    return bytes;
}

std::vector<PseudoTerminal::Arrival> PseudoTerminal::Arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_;
}

std::size_t PseudoTerminal::Count() const {
    std::lock_guard lock(mutex_);
    return arrivals_.size();
}

void PseudoTerminal::Clear() {
    std::lock_guard lock(mutex_);
    arrivals_.clear();
}

// The condition is tested before any event runs, so one that already holds returns at once, and
// once more when the time is up.
bool PseudoTerminal::WaitUntil(const std::function<bool()>& condition,
                               std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    limit.start(timeout);
    while (!condition()) {
        // Once the timer has fired nothing else is sure to wake processEvents, so an inactive
        // timer ends the wait even if the clock is a little short of the deadline.
        if (Clock::now() >= deadline || !limit.isActive())
            return condition();
        // Sleeps until any event: a byte arrived (posted by the reader), a timer of the
        // program, or the time limit.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void PseudoTerminal::RunEventsFor(std::chrono::milliseconds duration) {
    (void)WaitUntil([] { return false; }, duration);
}

bool PseudoTerminal::WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return Count() >= count; }, timeout);
}

void PseudoTerminal::SendToProgram(const std::string& bytes) {
    if (master_ >= 0)
        (void)!write(master_, bytes.data(), bytes.size());
}

// Returns only when the reader has closed the master; a second call finds -1 and does nothing.
void PseudoTerminal::CloseMaster() {
    if (master_ < 0)
        return;
    const char command = 'c';
    (void)!write(wakePipe_[1], &command, 1);
    std::unique_lock lock(mutex_);
    masterClosed_.wait(lock, [this] { return master_ < 0; });
}

std::vector<PseudoTerminal::Clock::time_point> PseudoTerminal::LineTimes(int baudRate) const {
    const auto characterTime = CharacterTime(baudRate);
    std::vector<Clock::time_point> times;
    Clock::time_point lineFree{};
    for (const Arrival& arrival : Arrivals()) {
        lineFree = std::max(lineFree, arrival.At) + characterTime;
        times.push_back(lineFree);
    }
    return times;
}

// Terminal settings belong to the device, not to one descriptor, so the slave held open here shows
// what the program set through its own.
bool PseudoTerminal::HardwareHandshaking() const {
    return TerminalHardwareHandshaking(slave_);
}

int PseudoTerminal::BaudRate() const {
    return TerminalBaudRate(slave_);
}
