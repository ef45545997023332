// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/PcmQueue.h"

#include <algorithm>

// Passes 16-bit samples from one thread to another through a bounded queue, under one mutex. Push
// drops from the front to make room, and Pop takes from the front without waiting, so it may
// return 0. The listeners run with the mutex held and must not call back into the queue.
PcmQueue::PcmQueue(std::size_t capacity) : capacity_(capacity) {}

void PcmQueue::SetListeners(std::function<void()> pushed, std::function<void()> cleared) {
    const std::lock_guard lock(mutex_);
    pushed_ = std::move(pushed);
    cleared_ = std::move(cleared);
}

void PcmQueue::Push(const std::int16_t* samples, std::size_t count) {
    const std::lock_guard lock(mutex_);
    // Told under the lock, so that a listener taken away is never called afterwards.
    if (pushed_ && count > 0)
        pushed_();
    // A block this large replaces everything: with a capacity of 4, a push of 6 keeps its last 4.
    if (count >= capacity_) {
        samples_.assign(samples + (count - capacity_), samples + count);
        return;
    }
    // With a capacity of 10 and 8 held, a push of 5 finds room for 2, so the 3 oldest go and 10
    // remain.
    const std::size_t room = capacity_ - samples_.size();
    if (count > room)
        samples_.erase(samples_.begin(),
                       samples_.begin() + static_cast<std::ptrdiff_t>(count - room));
    samples_.insert(samples_.end(), samples, samples + count);
}

std::size_t PcmQueue::Pop(std::int16_t* out, std::size_t count) {
    const std::lock_guard lock(mutex_);
    const std::size_t taken = std::min(count, samples_.size());
    std::copy_n(samples_.begin(), taken, out);
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(taken));
    return taken;
}

void PcmQueue::Clear() {
    const std::lock_guard lock(mutex_);
    samples_.clear();
    if (cleared_)
        cleared_();
}

std::size_t PcmQueue::Size() const {
    const std::lock_guard lock(mutex_);
    return samples_.size();
}
