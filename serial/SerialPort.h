// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The serial port as the chip link uses it: the operations of a serial communications
// control, one character at a time. The real one is QtSerialPort; tests use it on a
// pseudo-terminal.
enum class Handshaking { None, RtsCts };

// Why the last open failed, so that the port box can tell the user what to do about it.
enum class OpenFailure { None, BadName, BadSettings, NoSuchPort, PermissionDenied, Busy, Other };

class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // The three settings of the next open. Each returns false when the value cannot be taken
    // (an empty device name, a settings string that is not "rate,parity,data,stop" with a
    // positive whole rate); the open that follows then fails.
    [[nodiscard]] virtual bool SetPort(const std::string& device) = 0;
    [[nodiscard]] virtual bool SetSettings(const std::string& settings) = 0;
    [[nodiscard]] virtual bool SetHandshaking(Handshaking handshaking) = 0;

    // Opens with the settings above; false when the port cannot be opened, the reason in
    // LastOpenFailure and, in words for the user with what to do about it, in
    // LastOpenFailureAdvice.
    [[nodiscard]] virtual bool Open() = 0;
    [[nodiscard]] virtual OpenFailure LastOpenFailure() const = 0;
    [[nodiscard]] virtual std::string LastOpenFailureAdvice() const = 0;

    // Hands what is still queued to the line (briefly and boundedly: output that cannot leave,
    // as with a peer that holds CTS low, is dropped) and closes. Returns how many characters
    // were dropped.
    virtual int Close() = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;

    // Queues one character for the line. False when the port is not open or has failed.
    [[nodiscard]] virtual bool Write(char character) = 0;
    // Queues the characters together, so that nothing the sender does between two of them
    // can leave a gap on the line inside them. False as for Write.
    [[nodiscard]] virtual bool WriteTogether(std::string_view characters) {
        for (const char character : characters)
            if (!Write(character))
                return false;
        return true;
    }

    // Discards what is written and not yet on the wire (the character being sent goes on);
    // returns how many characters that was, as far as the port can tell.
    virtual int DropQueued() = 0;

    // Everything received so far.
    virtual std::string ReadAll() = 0;

    // Characters written but not yet on the wire, as far as the port object and the operating
    // system can tell (a pseudo-terminal never reports any).
    [[nodiscard]] virtual int Queued() const = 0;

    // The baud rate of the open port.
    [[nodiscard]] virtual int BaudRate() const = 0;

    // True once the port has failed for good since it was last opened (the adapter
    // unplugged, the far end of a pseudo-terminal gone); a full queue is not a failure. A
    // failed port closes itself soon after.
    [[nodiscard]] virtual bool Failed() const = 0;
};
