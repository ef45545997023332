// SPDX-License-Identifier: GPL-3.0-or-later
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

    // Has the master tell when the program's side discards what it wrote (tcflush with
    // TCOFLUSH, as a port does to drop its queued output): the system does not take those
    // bytes back from the master, so the reader must drop them itself. False when the system
    // cannot tell; the master then reads as before.
    bool WatchDiscards();
    // True once for every discard since the last call (only while discards are watched).
    // Bytes that arrived before the discard may still wait at the master then: the system
    // does not say which of them came before it.
    [[nodiscard]] bool TakeDiscard();

    // One byte waiting at the master, if any; never blocks. While discards are watched, a
    // read that meets a discard returns nothing, so that the reader can drop what came before
    // it (TakeDiscard tells) before it reads on.
    [[nodiscard]] std::optional<std::uint8_t> ReadByte();
    // How many bytes wait unread at the master.
    [[nodiscard]] int Unread() const;
    // Waits until a byte can be read or the time is up, or Wake() is called from another
    // thread; true when a byte is there.
    bool WaitForByte(std::chrono::microseconds timeout);
    // Waits until a byte can be read (only when `forByte`), the program's side discards what
    // it wrote (while watched), Wake() is called, or the time is up; without a time it waits
    // for the others alone, using no processor meanwhile.
    void Wait(std::optional<std::chrono::microseconds> timeout, bool forByte);
    void Wake();

    // The settings the program last gave its side of the line: the baud rate (0 when not
    // one of the usual rates) and whether RTS/CTS handshaking is on. They are read through
    // the pair's own slave descriptor: the master has settings of its own.
    [[nodiscard]] int BaudRate() const;
    [[nodiscard]] bool HardwareHandshaking() const;

  private:
    // The master's status byte, which packet mode puts before what a read returns, tells of
    // a discard now.
    void ReadStatus(unsigned char status);

    int master_ = -1;
    int slave_ = -1;
    bool watchingDiscards_ = false;
    bool discarded_ = false;
    int wakePipe_[2] = {-1, -1};
    std::string slaveName_;
};
