// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualchip/ChipPort.h"

#include "chipmodel/EventWords.h"
#include "serial/SerialPortName.h"

#include <algorithm>
#include <thread>

ChipPort::ChipPort(std::unique_ptr<SerialPort> device,
                   std::optional<std::filesystem::path> chipMemoryFile)
    : device_(std::move(device)), chipMemoryFile_(std::move(chipMemoryFile)) {}

ChipPort::~ChipPort() {
    // The program's side closes before the chip's goes away.
    device_->Close();
}

bool ChipPort::SetPort(const std::string& device) {
    virtual_ = device == VirtualChipPortName;
    if (!virtual_)
        return device_->SetPort(device);
    if (!chip_) {
        if (chipMemoryFile_)
            memoryFile_ = std::make_unique<ChipMemoryFile>(*chipMemoryFile_);
        chip_ = std::make_unique<VirtualChip>(memoryFile_.get());
        // A copy: the one told may set another in its place meanwhile.
        if (const auto made = chipMade_)
            made(*chip_);
    }
    return device_->SetPort(chip_->IsOpen() ? chip_->SlaveName() : std::string());
}

bool ChipPort::Open() {
    chipMissing_ = virtual_ && !(chip_ && chip_->IsOpen());
    if (!device_->Open())
        return false;
    writtenSinceOpen_ = 0;
    if (virtual_ && chip_) {
        takenAtOpen_ = chip_->BytesTaken();
        unreadAtOpen_ = chip_->UnreadAtMaster();
        chip_->SetPortOpen(true);
    }
    TellLineChanged();
    return true;
}

OpenFailure ChipPort::LastOpenFailure() const {
    return chipMissing_ ? OpenFailure::Other : device_->LastOpenFailure();
}

std::string ChipPort::LastOpenFailureAdvice() const {
    if (chipMissing_)
        return "The virtual chip cannot start: the system gives it no pseudo-terminal.";
    return device_->LastOpenFailureAdvice();
}

bool ChipPort::Write(char character) {
    if (!device_->Write(character))
        return false;
    ++writtenSinceOpen_;
    if (!virtual_)
        tap_.Written(character);
    TellLineChanged();
    return true;
}

bool ChipPort::WriteTogether(std::string_view characters) {
    if (!device_->WriteTogether(characters))
        return false;
    writtenSinceOpen_ += static_cast<long long>(characters.size());
    if (!virtual_)
        for (const char character : characters)
            tap_.Written(character);
    TellLineChanged();
    return true;
}

long long ChipPort::NotTakenByChip() const {
    return unreadAtOpen_ + writtenSinceOpen_ - (chip_->BytesTaken() - takenAtOpen_);
}

int ChipPort::Queued() const {
    if (virtual_ && chip_ && device_->IsOpen()) {
        // The system's count of the unread bytes lags behind the bytes on their way, so the
        // port's own count comes first.
        const long long reported = device_->Queued() + chip_->UnreadAtMaster();
        return static_cast<int>(std::max(NotTakenByChip(), reported));
    }
    return device_->Queued();
}

int ChipPort::DropBetweenChipAndProgram(bool close) {
    int dropped = 0;
    chip_->DropUnread(close, [&] {
        // The chip takes nothing meanwhile, so the count is of what is dropped.
        dropped = static_cast<int>(std::max<long long>(NotTakenByChip(), 0));
        if (close)
            (void)device_->Close();
        else
            (void)device_->DropQueued();
        return dropped;
    });
    writtenSinceOpen_ = 0;
    takenAtOpen_ = chip_->BytesTaken();
    unreadAtOpen_ = 0;
    return dropped;
}

int ChipPort::Close() {
    if (!device_->IsOpen())
        return 0;
    if (!(virtual_ && chip_)) {
        const int dropped = device_->Close();
        if (dropped > 0)
            tap_.Tell("port closed: " + std::to_string(dropped) + " bytes not sent");
        TellLineChanged();
        return dropped;
    }
    // The chip gets the time a line at this rate needs for what waits, and a little more, as
    // a real port's close gives its device; then what it has not taken is dropped, as a real
    // close drops what the peer holds back. Left at the master, it would be read at whatever
    // the terminal falls back to, without flow control.
    using namespace std::chrono;
    const auto deadline = steady_clock::now() +
                          CharacterTime(std::max(device_->BaudRate(), 1)) * NotTakenByChip() +
                          milliseconds(100);
    while (NotTakenByChip() > 0 && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    const int dropped = DropBetweenChipAndProgram(true);
    chip_->SetPortOpen(false);
    TellLineChanged();
    return dropped;
}

int ChipPort::DropQueued() {
    if (!device_->IsOpen())
        return 0;
    if (virtual_ && chip_)
        return DropBetweenChipAndProgram(false);
    const int dropped = device_->DropQueued();
    if (dropped > 0)
        tap_.Tell("Shut Up: " + std::to_string(dropped) + " bytes dropped before the stop");
    TellLineChanged();
    return dropped;
}

std::optional<std::string> ChipPort::TakeChipMemoryFailure() {
    if (!memoryFile_)
        return std::nullopt;
    memoryFile_->Flush();
    return memoryFile_->TakeWriteFailure();
}
