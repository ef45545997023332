// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/LineRates.h"
#include "chipmodel/ChipModel.h"
#include "chipmodel/ChipStreamDecoder.h"
#include "chipmodel/TrafficTap.h"
#include "serial/SerialPort.h"
#include "virtualchip/ChipMemoryFile.h"
#include "virtualchip/VirtualChip.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The main window's serial port: a real device, or, for the port name "virtual", the virtual
// chip. The chip's side is opened with the same serial port code as hardware (the device
// given here, on the chip's pseudo-terminal); the virtual chip itself is made the first time
// it is named and lives as long as this port, keeping its memory over the idle closes.
//
// For the virtual chip, the bytes written and not yet taken by the chip count as queued: a
// pseudo-terminal takes kilobytes ahead of its reader, and without this the link's pacing
// would see no queue at all while flow control holds the chip.
//
// Given a memory file, the virtual chip starts from the memory kept there and keeps its own
// there after every memory write.
//
// The routing is all it does; what is written to a real port goes to its traffic tap, which
// decodes it for the monitor while the monitor watches.
class ChipPort final : public SerialPort {
  public:
    explicit ChipPort(std::unique_ptr<SerialPort> device,
                      std::optional<std::filesystem::path> chipMemoryFile = std::nullopt);
    ~ChipPort() override;

    bool SetPort(const std::string& device) override;
    bool SetSettings(const std::string& settings) override {
        return device_->SetSettings(settings);
    }
    bool SetHandshaking(Handshaking handshaking) override {
        return device_->SetHandshaking(handshaking);
    }
    bool Open() override;
    [[nodiscard]] OpenFailure LastOpenFailure() const override;
    [[nodiscard]] std::string LastOpenFailureAdvice() const override;
    int Close() override;
    int DropQueued() override;
    [[nodiscard]] bool IsOpen() const override { return device_->IsOpen(); }
    bool Write(char character) override;
    bool WriteTogether(std::string_view characters) override;
    std::string ReadAll() override { return device_->ReadAll(); }
    [[nodiscard]] int Queued() const override;
    [[nodiscard]] int BaudRate() const override { return device_->BaudRate(); }
    [[nodiscard]] bool Failed() const override { return device_->Failed(); }

    // The virtual chip, once the port has been named "virtual"; null before.
    [[nodiscard]] VirtualChip* Chip() { return chip_.get(); }
    // True while the port set is the virtual chip.
    [[nodiscard]] bool UsesVirtualChip() const { return virtual_; }

    // Called when the virtual chip has been made, before the program's side opens; the monitor
    // hooks itself up there.
    void SetChipMade(std::function<void(VirtualChip&)> made) { chipMade_ = std::move(made); }

    // Called, on the program's thread, each time the program's side of the line opens,
    // closes, drops what it holds or is written to: the line and the traffic the monitor
    // shows may have changed then without a note of the virtual chip's.
    void SetLineChanged(std::function<void()> changed) { lineChanged_ = std::move(changed); }

    // What is written to a real port, decoded for the monitor while it watches.
    [[nodiscard]] TrafficTap& Tap() { return tap_; }

    // Why the virtual chip's memory could not be kept in its file since the last call, as
    // "FILE: REASON", once the writes handed over so far are done; nothing when they all
    // succeeded (or there is no file).
    [[nodiscard]] std::optional<std::string> TakeChipMemoryFailure();

    // Why the virtual chip runs on a copy of its memory that it does not save (another chip
    // owns the data folder's memory); nothing when it owns it, or before it is made.
    [[nodiscard]] std::optional<std::string> ChipMemoryInUse() const {
        return memoryFile_ ? memoryFile_->InUseElsewhere() : std::nullopt;
    }
    // Why the virtual chip started from a fresh memory though its file was there, while the
    // file stands as it was found (ChipMemoryFile::FreshStartReason); nothing otherwise.
    [[nodiscard]] std::optional<std::string> ChipMemoryFreshStartReason() const {
        return memoryFile_ ? memoryFile_->FreshStartReason() : std::nullopt;
    }

  private:
    std::unique_ptr<SerialPort> device_;
    std::optional<std::filesystem::path> chipMemoryFile_;
    // Made with the chip, and gone after it, so that its last memory is written.
    std::unique_ptr<ChipMemoryFile> memoryFile_;
    std::unique_ptr<VirtualChip> chip_;
    std::function<void(VirtualChip&)> chipMade_;
    std::function<void()> lineChanged_;
    void TellLineChanged() const {
        if (lineChanged_)
            lineChanged_();
    }
    bool virtual_ = false;
    bool chipMissing_ = false; // the last open wanted the virtual chip and it had no terminal
    // Bytes written and not taken by the virtual chip yet.
    [[nodiscard]] long long NotTakenByChip() const;
    // The program's side and the chip's side drop what waits between them, and the chip
    // tells the monitor; `close` closes the program's side meanwhile. Returns the bytes
    // dropped.
    int DropBetweenChipAndProgram(bool close);

    // Counted from the last open, for the virtual chip's queue: what was written, and what
    // the chip had taken and what waited for it then.
    long long writtenSinceOpen_ = 0;
    long long takenAtOpen_ = 0;
    int unreadAtOpen_ = 0;
    TrafficTap tap_;
};
