#include "chip/VirtualChip.h"

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Notes nobody takes are kept up to this many.
constexpr std::size_t NotesKept = 20'000;

// A line whose rate is not one of the usual ones is taken at the program's default.
constexpr int DefaultBaudRate = 9600;

// How often the chip looks at the master while nothing arrives, and while flow control holds
// the line: chip time goes on meanwhile.
constexpr auto IdleLook = 20ms;
constexpr auto HeldLook = 1ms;

// How many character times late the chip may be and still take the next byte as sent right
// after the one before.
constexpr int CatchUp = 16;

Clock::duration CharacterTime(int baudRate) {
    return std::chrono::nanoseconds(10'000'000'000LL / baudRate);
}

} // namespace

VirtualChip::VirtualChip() {
    if (pty_.IsOpen())
        thread_ = std::thread([this] { Run(); });
}

VirtualChip::~VirtualChip() {
    stop_ = true;
    pty_.Wake();
    if (thread_.joinable())
        thread_.join();
}

void VirtualChip::SetNotesArrived(std::function<void()> notify) {
    std::lock_guard lock(mutex_);
    notesArrived_ = std::move(notify);
}

ChipLook VirtualChip::Look() const {
    std::lock_guard lock(mutex_);
    ChipLook look;
    look.Memory = model_.Memory();
    look.Registers = model_.Registers();
    look.Voice = model_.Voice();
    look.Modifiers = model_.Modifiers();
    look.OutputControl = model_.OutputControl();
    look.OutputState = model_.OutputState();
    look.BufferedBytes = model_.BufferedBytes();
    look.Playing = model_.PlayingInWords();
    look.CodesPlayed = model_.CodesPlayed();
    look.CodesPlayedAtStop = model_.CodesPlayedAtStop();
    look.BytesLost = model_.BytesLost();
    look.BytesReceived = bytesReceived_;
    look.FlowControl = pty_.HardwareHandshaking();
    look.BaudRate = pty_.BaudRate();
    return look;
}

std::vector<StoredPhrase> VirtualChip::StoredPhrases() const {
    std::lock_guard lock(mutex_);
    return ReadStoredPhrases(model_.Memory());
}

void VirtualChip::NoteTakeTimes(bool on) {
    std::lock_guard lock(mutex_);
    noteTakeTimes_ = on;
    takeTimes_.clear();
}

std::vector<std::chrono::steady_clock::time_point> VirtualChip::TakeTimes() const {
    std::lock_guard lock(mutex_);
    return takeTimes_;
}

std::vector<ChipNote> VirtualChip::TakeNotes() {
    std::lock_guard lock(mutex_);
    std::vector<ChipNote> taken(notes_.begin(), notes_.end());
    notes_.clear();
    return taken;
}

// Moves the model's notes to the list the monitor takes from; called with the lock held.
void VirtualChip::Collect() {
    std::vector<ChipNote> fresh = model_.TakeNotes();
    if (fresh.empty())
        return;
    const bool wasEmpty = notes_.empty();
    for (ChipNote& note : fresh)
        notes_.push_back(std::move(note));
    while (notes_.size() > NotesKept)
        notes_.pop_front();
    if (wasEmpty && notesArrived_)
        notesArrived_();
}

void VirtualChip::Run() {
    const Clock::time_point start = Clock::now();
    Clock::time_point advanced = start;
    int onLine = -1; // the byte being carried, heard at lineDone; -1 for none
    Clock::time_point lineDone = start;
    Clock::time_point emptySince = start; // the master was last found empty then

    while (!stop_) {
        const Clock::time_point now = Clock::now();
        bool heldByFlowControl = false;
        {
            std::lock_guard lock(mutex_);
            model_.Advance(std::chrono::duration_cast<ChipDuration>(now - advanced));
            advanced = now;
            if (onLine >= 0 && now >= lineDone) {
                model_.Receive(static_cast<std::uint8_t>(onLine));
                ++bytesReceived_;
                onLine = -1;
            }
            if (onLine < 0) {
                heldByFlowControl = pty_.HardwareHandshaking() && !model_.ReadyForMore();
                // A held line starts afresh when the chip takes bytes again.
                if (heldByFlowControl)
                    emptySince = now;
                if (!heldByFlowControl) {
                    if (const auto byte = pty_.ReadByte()) {
                        const int rate = pty_.BaudRate() > 0 ? pty_.BaudRate() : DefaultBaudRate;
                        const auto characterTime = CharacterTime(rate);
                        // A byte goes out when the line is free and the byte is there: right
                        // after the one before when it was already waiting (however late this
                        // thread woke up, within what the sender keeps ahead), otherwise from
                        // when the master was last found empty, at the latest now.
                        const auto lineStart = std::min(
                            now, std::max({lineDone, emptySince, now - CatchUp * characterTime}));
                        lineDone = lineStart + characterTime;
                        onLine = *byte;
                        ++taken_;
                        if (noteTakeTimes_)
                            takeTimes_.push_back(now);
                    } else {
                        emptySince = now;
                        model_.LineQuiet();
                    }
                }
            }
            Collect();
        }
        if (onLine >= 0)
            std::this_thread::sleep_until(lineDone);
        else if (heldByFlowControl)
            std::this_thread::sleep_for(HeldLook);
        else {
            (void)pty_.WaitForByte(std::chrono::duration_cast<std::chrono::microseconds>(IdleLook));
            // The master was empty until the wait ended: a byte there now has just come.
            emptySince = Clock::now();
        }
    }
}
