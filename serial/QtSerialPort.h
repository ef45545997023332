// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/SerialPort.h"
#include "serial/SerialPortAdvice.h"
#include "serial/SerialSettings.h"

#include <QSerialPort>

#include <optional>
#include <vector>

// The serial port on Qt Serial Port. A character goes to the device at once when the system
// has room; otherwise Qt keeps it and writes its buffer only when the event loop runs, so the
// caller returns to the event loop between writes (the chip link writes from its timer).
// Close pushes what is left itself, since Qt would drop it.
class QtSerialPort final : public SerialPort {
  public:
    QtSerialPort();
    ~QtSerialPort() override;

    [[nodiscard]] bool SetPort(const std::string& device) override;
    [[nodiscard]] bool SetSettings(const std::string& settings) override;
    [[nodiscard]] bool SetHandshaking(Handshaking handshaking) override;
    [[nodiscard]] bool Open() override;
    [[nodiscard]] OpenFailure LastOpenFailure() const override { return failure_; }
    [[nodiscard]] std::string LastOpenFailureAdvice() const override { return advice_; }
    int Close() override;
    int DropQueued() override;
    [[nodiscard]] bool IsOpen() const override;
    [[nodiscard]] bool Write(char character) override;
    [[nodiscard]] bool WriteTogether(std::string_view characters) override;
    std::string ReadAll() override;
    [[nodiscard]] int Queued() const override;
    [[nodiscard]] int BaudRate() const override;
    [[nodiscard]] bool Failed() const override { return failed_; }

  private:
    void ErrorOccurred(QSerialPort::SerialPortError error);
    // The port has failed for good: it closes once the caller has returned.
    void MarkFailed();
    bool Refuse(OpenFailure failure);
    [[nodiscard]] OpenFailure OpenFailureOfQt() const;
    [[nodiscard]] int QueuedInSystem() const;

    QSerialPort port_;
    std::string device_;
    std::optional<SerialSettings> settings_;
    Handshaking handshaking_ = Handshaking::None;
    OpenFailure failure_ = OpenFailure::None;
    std::string advice_;
    bool failed_ = false;
    bool writtenSinceOpen_ = false;
};

// The serial ports the machine has now (pseudo-terminals and by-id links are not among them).
[[nodiscard]] std::vector<SerialPortDescription> AvailableSerialPorts();
