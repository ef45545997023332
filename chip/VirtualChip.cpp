#include "chip/VirtualChip.h"

#include "platform/LineRate.h"

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Notes nobody takes are kept up to this many.
constexpr std::size_t NotesKept = 20'000;

// How often the chip looks at the master while nothing arrives, and while flow control holds
// the line: chip time goes on meanwhile.
constexpr auto IdleLook = 20ms;
constexpr auto HeldLook = 1ms;

// How many character times late the chip may be and still take the next byte as sent right
// after the one before.
constexpr int CatchUp = 16;

// How long the drop of the unread bytes waits for those still on their way through the
// terminal.
constexpr auto OnTheirWay = 20ms;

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
    std::lock_guard lock(notifyMutex_);
    notesArrived_ = std::move(notify);
}

void VirtualChip::NotifyNotesArrived() {
    // Under a lock of its own, not the chip's: the window it tells may be asking the chip
    // for its state meanwhile, and it may not go away while being told.
    std::lock_guard lock(notifyMutex_);
    if (notesArrived_)
        notesArrived_();
}

ChipLook VirtualChip::Look() const {
    std::lock_guard lock(mutex_);
    return {model_.State(),
            model_.PlayingInWords(),
            bytesReceived_,
            pty_.HardwareHandshaking(),
            pty_.BaudRate(),
            portOpen_,
            model_.Playing().has_value() && !model_.Waiting()};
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

std::vector<ChipActivity> VirtualChip::TakeActivity() {
    std::lock_guard lock(mutex_);
    std::vector<ChipActivity> taken(activity_.begin(), activity_.end());
    activity_.clear();
    return taken;
}

// Moves the model's notes to the list the monitor takes from, and its activity to the stream
// readers take; called with the lock held. True when notes came while none were waiting.
bool VirtualChip::Collect() {
    for (ChipActivity& activity : model_.TakeActivity())
        activity_.push_back(activity);
    while (activity_.size() > ChipModel::ActivityKept)
        activity_.pop_front();
    std::vector<ChipNote> fresh = model_.TakeNotes();
    if (fresh.empty())
        return false;
    const bool wasEmpty = notes_.empty();
    for (ChipNote& note : fresh)
        notes_.push_back(std::move(note));
    while (notes_.size() > NotesKept)
        notes_.pop_front();
    return wasEmpty;
}

std::optional<std::uint8_t> VirtualChip::NextOnLine() {
    if (!lookedAtByte_)
        lookedAtByte_ = pty_.ReadByte();
    lookedAt_ = lookedAtByte_.has_value();
    return lookedAtByte_;
}

void VirtualChip::DropUnread(bool closing, const std::function<int()>& dropProgramSide) {
    if (DropUnreadHeld(closing, dropProgramSide))
        NotifyNotesArrived();
}

bool VirtualChip::DropUnreadHeld(bool closing, const std::function<int()>& dropProgramSide) {
    std::lock_guard lock(mutex_);
    const int dropped = dropProgramSide();
    int found = 0;
    if (lookedAtByte_) {
        lookedAtByte_.reset();
        lookedAt_ = false;
        ++found;
    }
    const auto until = Clock::now() + OnTheirWay;
    while (found < dropped && Clock::now() < until) {
        if (pty_.ReadByte())
            ++found;
        else
            (void)pty_.WaitForByte(std::chrono::microseconds(500));
    }
    while (pty_.ReadByte())
        ++found;
    const int told = std::max(dropped, found);
    if (told == 0)
        return false;
    const bool wasEmpty = notes_.empty();
    notes_.push_back({model_.Now(),
                      {},
                      (closing ? "port closed: " : "Shut Up: ") + std::to_string(told) +
                          " bytes dropped before the chip took them"});
    return wasEmpty;
}

void VirtualChip::Run() {
    const Clock::time_point start = Clock::now();
    Clock::time_point advanced = start;
    int onLine = -1; // the byte being carried, heard at lineDone; -1 for none
    Clock::time_point lineDone = start;
    Clock::time_point emptySince = start; // the master was last found empty then
    Clock::time_point lastHeard = start;  // the last byte was heard then

    while (!stop_) {
        const Clock::time_point now = Clock::now();
        bool heldByFlowControl = false;
        bool notify = false;
        {
            std::lock_guard lock(mutex_);
            model_.Advance(std::chrono::duration_cast<ChipDuration>(now - advanced));
            advanced = now;
            const int rate = pty_.BaudRate() > 0 ? pty_.BaudRate() : DefaultBaudRate;
            const auto characterTime =
                std::chrono::duration_cast<Clock::duration>(CharacterTime(rate));
            if (onLine >= 0 && now >= lineDone) {
                model_.Receive(static_cast<std::uint8_t>(onLine));
                ++bytesReceived_;
                lastHeard = lineDone;
                onLine = -1;
            }
            if (onLine < 0) {
                const auto next = NextOnLine();
                heldByFlowControl = next && pty_.HardwareHandshaking() && !model_.TakesNow(*next);
                if (heldByFlowControl) {
                    // A held line starts afresh when the chip takes bytes again.
                    emptySince = now;
                } else if (next) {
                    lookedAtByte_.reset();
                    lookedAt_ = false;
                    // A byte goes out when the line is free and the byte is there: right
                    // after the one before when it was already waiting (however late this
                    // thread woke up, within what the sender keeps ahead), otherwise from
                    // when the master was last found empty, at the latest now.
                    const auto lineStart = std::min(
                        now, std::max({lineDone, emptySince, now - CatchUp * characterTime}));
                    lineDone = lineStart + characterTime;
                    onLine = *next;
                    ++taken_;
                    if (noteTakeTimes_)
                        takeTimes_.push_back(now);
                } else {
                    emptySince = now;
                    model_.LineQuiet();
                    // The master is found empty between paced characters too: only a gap of
                    // the model's quiet time ends a half-read command.
                    if (now - lastHeard >= ChipModel::QuietCharacterTimes * characterTime)
                        model_.LineSilent();
                }
            }
            notify = Collect();
        }
        if (notify)
            NotifyNotesArrived();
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
