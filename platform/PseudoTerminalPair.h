#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// A pseudo-terminal pair seen from its master side: the slave is a serial port device that
// any program can open by name, and what is written there can be read at the master. The
// pair keeps a descriptor of its own on the slave, so that the master never reports a
// hang-up while the program has its side closed.
class PseudoTerminalPair {
  public:
    // Opens a new pair; Open() tells whether that worked.
    PseudoTerminalPair();
    ~PseudoTerminalPair();
    PseudoTerminalPair(const PseudoTerminalPair&) = delete;
    PseudoTerminalPair& operator=(const PseudoTerminalPair&) = delete;

    [[nodiscard]] bool IsOpen() const { return master_ >= 0 && slave_ >= 0; }
    // The slave's device name, such as "/dev/pts/3".
    [[nodiscard]] const std::string& SlaveName() const { return slaveName_; }
    // The master's descriptor, for a reader in another process (which gets its own copy).
    [[nodiscard]] int Master() const { return master_; }

    // One byte waiting at the master, if any; never blocks.
    [[nodiscard]] std::optional<std::uint8_t> ReadByte();
    // How many bytes wait unread at the master.
    [[nodiscard]] int Unread() const;
    // Waits until a byte can be read or the time is up, or Wake() is called from another
    // thread; true when a byte is there.
    bool WaitForByte(std::chrono::microseconds timeout);
    // Waits until a byte can be read (only when `forByte`), Wake() is called, or the time is
    // up; without a time it waits for the others alone, using no processor meanwhile.
    void Wait(std::optional<std::chrono::microseconds> timeout, bool forByte);
    void Wake();

    // The settings the program last gave its side of the line: the baud rate (0 when not
    // one of the usual rates) and whether RTS/CTS handshaking is on. They are read through
    // the pair's own slave descriptor: the master has settings of its own.
    [[nodiscard]] int BaudRate() const;
    [[nodiscard]] bool HardwareHandshaking() const;

  private:
    int master_ = -1;
    int slave_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::string slaveName_;
};
