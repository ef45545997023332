// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A real pseudo-terminal pair standing in for the chip's serial port. The program opens the
// slave by its device name (put SlaveName() into the port box); a reader thread takes every
// byte that arrives at the master, with its arrival time.
//
// The waits run the Qt event loop, because the program's port writes its buffer to the
// device only from there; they return as soon as the condition holds.
class PseudoTerminal {
  public:
    using Clock = std::chrono::steady_clock;
    struct Arrival {
        unsigned char Byte;
        Clock::time_point At;
    };

    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The slave's device name, such as "/dev/pts/3".
    [[nodiscard]] const std::string& SlaveName() const { return slaveName_; }

    // Everything that has arrived so far.
    [[nodiscard]] std::string Bytes() const;
    [[nodiscard]] std::vector<Arrival> Arrivals() const;
    [[nodiscard]] std::size_t Count() const;
    // Forgets what has arrived.
    void Clear();

    // How long a wait gives its condition by default: the waits end as soon as it holds, so a
    // generous limit costs nothing, and it leaves room for the sanitizers and a busy machine.
    static constexpr std::chrono::seconds Patience{60};

    // Runs the event loop until the condition holds or the time is up; true when it holds.
    static bool WaitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout = Patience);
    // Runs the event loop while the time passes (the program's timers fire meanwhile).
    static void RunEventsFor(std::chrono::milliseconds duration);
    // Until at least `count` bytes have arrived.
    bool WaitForBytes(std::size_t count, std::chrono::milliseconds timeout = Patience);

    // Bytes from the chip's side, for the program to read (and discard).
    void SendToProgram(const std::string& bytes);

    // The line speed the port is set to just now (0 when unknown).
    [[nodiscard]] int BaudRate() const;
    // Whether the port's settings ask for RTS/CTS handshaking just now.
    [[nodiscard]] bool HardwareHandshaking() const;

    // The far end goes away: the master is closed, and writes at the slave fail.
    void CloseMaster();

    // When each byte would have left a real line at this baud rate (10 bits a character),
    // given when it was handed over: the chip hears a byte no sooner than the line allows.
    [[nodiscard]] std::vector<Clock::time_point> LineTimes(int baudRate) const;

  private:
    void ReadLoop();

    std::atomic<int> master_ = -1; // closed by the reader when CloseMaster asks
    int slave_ = -1; // held open so that the master never sees a hang-up between opens
    int wakePipe_[2] = {-1, -1};
    std::string slaveName_;
    mutable std::mutex mutex_;
    std::condition_variable masterClosed_;
    std::vector<Arrival> arrivals_;
    QObject notifier_; // lives in the test's thread; the reader posts to it to wake waits
    std::thread reader_;
};
