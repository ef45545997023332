#include "chip/ChipPort.h"

#include "chip/EventWords.h"
#include "platform/SerialPortName.h"

#include <algorithm>

namespace {

// Notes of a real port kept while nobody takes them.
constexpr std::size_t RealNotesKept = 20'000;

} // namespace

ChipPort::ChipPort(std::unique_ptr<SerialPort> device) : device_(std::move(device)) {}

ChipPort::~ChipPort() {
    // The program's side closes before the chip's goes away.
    device_->Close();
}

bool ChipPort::SetPort(const std::string& device) {
    virtual_ = device == VirtualChipPortName;
    if (!virtual_)
        return device_->SetPort(device);
    if (!chip_) {
        chip_ = std::make_unique<VirtualChip>();
        if (chipMade_)
            chipMade_(*chip_);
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
    }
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
    if (!virtual_) {
        realDecoder_.feed(static_cast<std::uint8_t>(character));
        const auto at =
            std::chrono::duration_cast<ChipDuration>(std::chrono::steady_clock::now() - made_);
        for (const DecodedEvent& decoded : realDecoder_.TakeDecoded())
            realNotes_.push_back({at, BytesInText(decoded.Bytes), MeaningOf(decoded.Event)});
        if (realNotes_.size() > RealNotesKept)
            realNotes_.erase(realNotes_.begin(),
                             realNotes_.begin() +
                                 static_cast<std::ptrdiff_t>(realNotes_.size() - RealNotesKept));
    }
    return true;
}

int ChipPort::Queued() const {
    if (virtual_ && chip_) {
        // The system's count of the unread bytes lags behind the bytes on their way, so the
        // port's own count comes first.
        const long long counted =
            unreadAtOpen_ + writtenSinceOpen_ - (chip_->BytesTaken() - takenAtOpen_);
        const long long reported = device_->Queued() + chip_->UnreadAtMaster();
        return static_cast<int>(std::max(counted, reported));
    }
    return device_->Queued();
}

std::vector<ChipNote> ChipPort::TakeRealPortNotes() {
    std::vector<ChipNote> taken;
    taken.swap(realNotes_);
    return taken;
}
