// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualchip/VirtualChip.h"

#include "chipfacts/LineRates.h"
#include "chipsound/SpeechContextWait.h"
#include "speech/SpeechEngine.h"
#include "virtualchip/ChipMemoryFile.h"
#include "virtualchip/ChipSoundPlayer.h"

#include <algorithm>
#include <utility>

#include <pthread.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Traffic nobody takes is kept up to this many lines.
constexpr std::size_t TrafficKept = 20'000;

// With the sound attached, the chip's model is played ahead on a copy (SoundForesight), so that
// speech is said in the context of what comes next; bytes arriving look again this often.
constexpr auto ForesightInterval = 10ms;

// How many character times late the chip may be and still take the next byte as sent right
// after the one before.
constexpr int CatchUp = 16;

// While flow control holds the line, the chip looks at the line's settings this often: the
// system tells the master of no change to them, and a program that opens the line later
// without flow control must be heard.
constexpr auto HeldLookInterval = 100ms;

// What the chip reads off the master while the line is held, at most (a terminal's input
// buffer); the rest waits at the master.
constexpr std::size_t HeldOnLineKept = 4096;

// How long the drop of the unread bytes waits for those still on their way through the
// terminal.
constexpr auto OnTheirWay = 20ms;

} // namespace

VirtualChip::VirtualChip(ChipMemoryFile* memoryFile) : memoryFile_(memoryFile) {
    if (memoryFile_)
        if (const std::optional<ChipMemory> kept = memoryFile_->Load())
            model_.LoadMemory(*kept);
    if (pty_.IsOpen()) {
        (void)pty_.WatchDiscards();
        thread_ = std::thread([this] { Run(); });
        // Named, so a look at the process's threads tells which one is the chip's.
        pthread_setname_np(thread_.native_handle(), ThreadName);
    }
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
            model_.PlayState(),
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

std::vector<ChipActivity> VirtualChip::TakeTraffic() {
    std::lock_guard lock(mutex_);
    std::vector<ChipActivity> taken(std::make_move_iterator(traffic_.begin()),
                                    std::make_move_iterator(traffic_.end()));
    traffic_.clear();
    return taken;
}

std::vector<ChipActivity> VirtualChip::TakeActivity() {
    std::lock_guard lock(mutex_);
    std::vector<ChipActivity> taken(activity_.begin(), activity_.end());
    activity_.clear();
    return taken;
}

// Moves the model's activity to the traffic the monitor takes and to the stream readers take
// (and to the sound's, when `forSound`); called with the lock held. True when traffic came
// while none was waiting.
bool VirtualChip::Collect(bool forSound) {
    bool memoryWritten = false;
    const bool wasEmpty = traffic_.empty();
    bool listed = false;
    for (ChipActivity& activity : model_.TakeActivity()) {
        if (PlaysOrStores(activity.What)) {
            memoryWritten = memoryWritten || activity.What == ChipActivity::Kind::MemoryWrite;
            if (forSound)
                forSound_.push_back(activity);
            activity_.push_back(activity);
        }
        if (IsListed(activity.What)) {
            traffic_.push_back(std::move(activity));
            listed = true;
        }
    }
    if (memoryWritten && memoryFile_)
        memoryFile_->Keep(model_.Memory());
    while (activity_.size() > ChipModel::ActivityKept)
        activity_.pop_front();
    while (traffic_.size() > TrafficKept)
        traffic_.pop_front();
    return listed && wasEmpty;
}

bool VirtualChip::TellTraffic(ChipActivity::Kind kind, int bytes) {
    const bool wasEmpty = traffic_.empty();
    traffic_.push_back({.What = kind, .At = model_.Now(), .Number = bytes});
    while (traffic_.size() > TrafficKept)
        traffic_.pop_front();
    return wasEmpty;
}

std::optional<std::uint8_t> VirtualChip::NextOnLine() {
    if (onLine_.empty())
        if (const std::optional<std::uint8_t> byte = ReadOffMaster()) {
            onLine_.push_back(*byte);
            CountOnLine();
        }
    if (onLine_.empty())
        return std::nullopt;
    return onLine_.front();
}

void VirtualChip::TakeFromLine() {
    onLine_.pop_front();
    CountOnLine();
}

void VirtualChip::ReadWhileHeld() {
    while (onLine_.size() < HeldOnLineKept) {
        const std::optional<std::uint8_t> byte = ReadOffMaster();
        if (!byte)
            break;
        onLine_.push_back(*byte);
    }
    CountOnLine();
}

std::optional<std::uint8_t> VirtualChip::ReadOffMaster() {
    std::optional<std::uint8_t> byte = pty_.ReadByte();
    if (!byte && pty_.TakeDiscard()) {
        DropDiscarded();
        byte = pty_.ReadByte();
    }
    if (byte && masterSeen_ > 0)
        --masterSeen_;
    return byte;
}

void VirtualChip::DropDiscarded() {
    long long dropped = static_cast<long long>(onLine_.size());
    onLine_.clear();
    CountOnLine();
    for (; masterSeen_ > 0 && pty_.ReadByte(); --masterSeen_)
        ++dropped;
    masterSeen_ = 0;
    if (dropped == 0)
        return;
    notesCame_ =
        TellTraffic(ChipActivity::Kind::SenderDiscarded, static_cast<int>(dropped)) || notesCame_;
}

void VirtualChip::DropUnread(bool closing, const std::function<int()>& dropProgramSide) {
    if (DropUnreadHeld(closing, dropProgramSide))
        NotifyNotesArrived();
    // A line held by flow control is waited on without looking at the master: the byte that
    // held it may be gone now.
    pty_.Wake();
}

void VirtualChip::AttachSound(std::shared_ptr<PcmQueue> queue) {
    std::shared_ptr<ChipSoundPlayer> sound;
    if (queue)
        sound = std::make_shared<ChipSoundPlayer>(std::move(queue), SpeechEngine::Shared());
    {
        const std::lock_guard lock(soundMutex_);
        sound_.swap(sound);
    }
    {
        // What was played before is not heard.
        const std::lock_guard lock(mutex_);
        forSound_.clear();
    }
    pty_.Wake();
}

std::shared_ptr<ChipSoundPlayer> VirtualChip::Sound() const {
    const std::lock_guard lock(soundMutex_);
    return sound_;
}

bool VirtualChip::DropUnreadHeld(bool closing, const std::function<int()>& dropProgramSide) {
    std::lock_guard lock(mutex_);
    const int dropped = dropProgramSide();
    // The program's side may have discarded what it wrote: that is these bytes, told here.
    (void)pty_.TakeDiscard();
    int found = static_cast<int>(onLine_.size());
    onLine_.clear();
    CountOnLine();
    const auto until = Clock::now() + OnTheirWay;
    while (found < dropped && Clock::now() < until) {
        if (pty_.ReadByte())
            ++found;
        else
            (void)pty_.WaitForByte(std::chrono::microseconds(500));
    }
    while (pty_.ReadByte())
        ++found;
    (void)pty_.TakeDiscard();
    masterSeen_ = 0;
    const int told = std::max(dropped, found);
    if (told == 0)
        return false;
    return TellTraffic(
        closing ? ChipActivity::Kind::DroppedAtClose : ChipActivity::Kind::DroppedAtShutUp, told);
}

void VirtualChip::Run() {
    const Clock::time_point start = Clock::now();
    Clock::time_point advanced = start;
    int onLine = -1; // the byte being carried, heard at lineDone; -1 for none
    Clock::time_point lineDone = start;
    Clock::time_point emptySince = start; // the master was last found empty then
    Clock::time_point lastHeard = start;  // the last byte was heard then
    Clock::time_point lastFound = start;  // a byte was last found waiting at the master then
    Clock::time_point foreseen = start;   // the model was last played ahead then
    bool heardSinceForeseen = false;

    while (!stop_) {
        const Clock::time_point now = Clock::now();
        bool heldByFlowControl = false;
        bool notify = false;
        // When the thread must look again with no byte coming: when the sound playing ends,
        // and when a gap in the bytes would end a command half read.
        std::optional<Clock::time_point> soundEnds;
        std::optional<Clock::time_point> gapEnds;
        const std::shared_ptr<ChipSoundPlayer> sound = Sound();
        std::vector<ChipActivity> forSound;
        std::optional<std::vector<ChipActivity>> coming;
        ChipDuration chipNow{};
        bool lineBusy = false;
        bool lookAgain = false; // what holds the line changed while it was read
        {
            std::lock_guard lock(mutex_);
            model_.Advance(std::chrono::duration_cast<ChipDuration>(now - advanced));
            advanced = now;
            // A discard is heard before the line is looked at, whether a byte waits or not.
            if (pty_.TakeDiscard())
                DropDiscarded();
            const int rate = pty_.BaudRate() > 0 ? pty_.BaudRate() : DefaultBaudRate;
            const auto characterTime =
                std::chrono::duration_cast<Clock::duration>(CharacterTime(rate));
            if (onLine >= 0 && now >= lineDone) {
                model_.Receive(static_cast<std::uint8_t>(onLine));
                ++bytesReceived_;
                lastHeard = lineDone;
                heardSinceForeseen = true;
                onLine = -1;
            }
            if (onLine < 0) {
                const auto next = NextOnLine();
                heldByFlowControl = next && pty_.HardwareHandshaking() && !model_.TakesNow(*next);
                if (heldByFlowControl) {
                    // A held line starts afresh when the chip takes bytes again.
                    emptySince = now;
                    ReadWhileHeld();
                    // A discard heard meanwhile may have taken the byte that held it.
                    lookAgain = onLine_.empty() || model_.TakesNow(onLine_.front());
                } else if (next) {
                    TakeFromLine();
                    lastFound = now;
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
                    // the model's quiet time ends a half-read command. The gap counts from the
                    // last byte heard, or from when the last byte was found waiting if this
                    // thread came late to it: a thread that wakes late on a busy machine finds
                    // the terminal late to pass on the rest of a command as well, and that is no
                    // gap the program left.
                    const auto quiet = std::max(lastHeard, lastFound) +
                                       ChipModel::QuietCharacterTimes * characterTime;
                    if (now >= quiet)
                        model_.LineSilent();
                    else
                        gapEnds = quiet;
                }
            }
            // What the chip has not read yet from here on is what a discard heard later takes.
            masterSeen_ = pty_.Unread();
            notify = Collect(sound != nullptr) || std::exchange(notesCame_, false);
            if (sound) {
                forSound.swap(forSound_);
                const bool started =
                    std::any_of(forSound.begin(), forSound.end(),
                                [](const ChipActivity& a) { return IsPlayed(a.What); });
                // What the model would play next: played on a copy, so the sound can say the
                // speech that starts now in the context of what follows it.
                if (started || (heardSinceForeseen && now - foreseen >= ForesightInterval)) {
                    ChipModel ahead = model_;
                    ahead.Advance(SoundForesight);
                    coming = ahead.TakeActivity();
                    foreseen = now;
                    heardSinceForeseen = false;
                }
                chipNow = model_.Now();
                lineBusy =
                    onLine >= 0 || now - lastHeard < ChipModel::QuietCharacterTimes * characterTime;
            }
            if (const auto left = model_.PlayingLeft(); left && !model_.Waiting())
                soundEnds = now + *left;
        }
        if (notify)
            NotifyNotesArrived();
        if (sound)
            sound->Hand(std::move(forSound), std::move(coming), chipNow, now, lineBusy);
        if (onLine >= 0) {
            std::this_thread::sleep_until(lineDone);
            continue;
        }
        if (lookAgain)
            continue;
        // Asleep until a byte arrives (while flow control holds the line, one to read off the
        // master), the sender discards what it wrote, the sound playing ends, a gap ends a
        // half-read command, the sound is to hear of new bytes, the line's settings are to be
        // looked at again, or the program wakes the chip; with none of these to come it waits
        // without a time.
        std::optional<Clock::time_point> wake = soundEnds;
        if (gapEnds && (!wake || *gapEnds < *wake))
            wake = gapEnds;
        if (heldByFlowControl && (!wake || now + HeldLookInterval < *wake))
            wake = now + HeldLookInterval;
        // Bytes heard since the model was last played ahead: the sound hears of them soon.
        if (sound && heardSinceForeseen && (!wake || foreseen + ForesightInterval < *wake))
            wake = foreseen + ForesightInterval;
        std::optional<std::chrono::microseconds> timeout;
        if (wake)
            timeout = std::chrono::ceil<std::chrono::microseconds>(*wake - Clock::now());
        pty_.Wait(timeout, !heldByFlowControl || onLineCount_ < static_cast<int>(HeldOnLineKept));
        // The master was empty until the wait ended: a byte there now has just come.
        if (!heldByFlowControl)
            emptySince = Clock::now();
    }
}
