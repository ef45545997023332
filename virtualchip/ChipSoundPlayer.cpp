// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualchip/ChipSoundPlayer.h"

#include "chipsound/SpeechContextWait.h"
#include "sound/PcmQueue.h"

#include <algorithm>

#include <pthread.h>

namespace {

// However the times fall, the thread looks again no sooner than this.
constexpr auto ShortestSleep = std::chrono::milliseconds(5);

bool HoldsStop(const std::vector<ChipActivity>& done) {
    return std::any_of(done.begin(), done.end(), [](const ChipActivity& activity) {
        return activity.What == ChipActivity::Kind::Stop;
    });
}

} // namespace

ChipSoundPlayer::ChipSoundPlayer(std::shared_ptr<PcmQueue> queue, SpeechEngine& engine)
    : queue_(std::move(queue)), stream_(engine), thread_([this] { Run(); }) {
    pthread_setname_np(thread_.native_handle(), ThreadName);
}

ChipSoundPlayer::~ChipSoundPlayer() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    handed_.notify_one();
    thread_.join();
}

void ChipSoundPlayer::Hand(std::vector<ChipActivity> done,
                           std::optional<std::vector<ChipActivity>> coming, ChipDuration chipNow,
                           Clock::time_point at, bool lineBusy) {
    if (done.empty() && !coming) {
        const std::lock_guard lock(mutex_);
        lineBusy_ = lineBusy;
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // A stop is heard at once: what the output still holds goes now, not after the
        // renderer has finished what it is making, and what it is making is not played.
        if (HoldsStop(done)) {
            ++stopsHanded_;
            queue_->Clear();
            // What was foreseen before the stop is not played: only what is foreseen with it.
            if (!coming)
                coming_.reset();
        }
        done_.insert(done_.end(), done.begin(), done.end());
        if (coming)
            coming_ = std::move(coming);
        chipNow_ = chipNow;
        chipNowAt_ = at;
        lineBusy_ = lineBusy;
        busy_ = true;
    }
    handed_.notify_one();
}

bool ChipSoundPlayer::Silent() const {
    return !busy_;
}

PcmSamples ChipSoundPlayer::Recording() const {
    const std::lock_guard lock(recordingMutex_);
    return {recording_.begin(), recording_.end()};
}

void ChipSoundPlayer::ClearRecording() {
    const std::lock_guard lock(recordingMutex_);
    recording_.clear();
}

void ChipSoundPlayer::Record(const PcmSamples& samples) {
    const std::lock_guard lock(recordingMutex_);
    recording_.insert(recording_.end(), samples.begin(), samples.end());
    const std::size_t kept = SamplesFor(RecordingKept);
    if (recording_.size() > kept)
        recording_.erase(recording_.begin(), recording_.begin() + static_cast<std::ptrdiff_t>(
                                                                      recording_.size() - kept));
}

void ChipSoundPlayer::Run() {
    std::unique_lock lock(mutex_);
    bool timed = false;
    Clock::time_point wakeAt{};
    for (;;) {
        const auto handedOver = [&] { return stop_ || !done_.empty() || coming_.has_value(); };
        if (timed)
            handed_.wait_until(lock, wakeAt, handedOver);
        else
            handed_.wait(lock, handedOver);
        if (stop_)
            return;
        std::vector<ChipActivity> done;
        done.swap(done_);
        std::optional<std::vector<ChipActivity>> coming = std::move(coming_);
        coming_.reset();
        const ChipDuration known = chipNow_;
        const Clock::time_point knownAt = chipNowAt_;
        const bool lineBusy = lineBusy_;
        const long long stopsSeen = stopsHanded_;
        lock.unlock();

        stream_.Take(done);
        if (coming)
            stream_.Foresee(*coming);
        if (stream_.TakeStopped()) {
            queue_->Clear();
            ClearRecording();
        }
        const auto now = Clock::now();
        const ChipDuration chipNow =
            known + std::chrono::duration_cast<ChipDuration>(now - knownAt);
        const auto queued = std::chrono::duration_cast<ChipDuration>(
            std::chrono::duration<double>(static_cast<double>(queue_->Size()) / PcmSampleRate));
        const ChipDuration until =
            MadeUpTo(chipNow, Lead, stream_.SpeechAwaitingContext(), lineBusy, queued);
        const PcmSamples made = stream_.Render(known, until);
        const bool sounding = stream_.Sounding();

        lock.lock();
        // Made before a stop that came meanwhile: the next turn takes the stop and makes the
        // sound from it on.
        if (!made.empty() && stopsHanded_ == stopsSeen) {
            queue_->Push(made.data(), made.size());
            Record(made);
        }
        busy_ = sounding || !done_.empty() || coming_.has_value();
        // While something sounds, more is made when the queue runs low; otherwise the thread
        // sleeps until the chip hands over something new.
        timed = sounding;
        if (sounding)
            wakeAt =
                std::max(knownAt + (stream_.Position() - LowWater - known), now + ShortestSleep);
    }
}
