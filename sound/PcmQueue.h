// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

// Samples on their way from the thread that renders them to the sound output that plays
// them. It holds at most `capacity` samples: when the output does not take them (no device,
// muted), the oldest go, so what plays next is never more than that far behind. A stop clears
// it, so the sound still buffered is dropped at once.
class PcmQueue {
  public:
    explicit PcmQueue(std::size_t capacity);

    void Push(const std::int16_t* samples, std::size_t count);
    // Called, from the thread that pushes or clears, after each push and each clear: the
    // output that plays the queue is told there is sound to take, or that what it holds is
    // to be dropped. Set or cleared while nothing else uses the queue's callbacks.
    void SetListeners(std::function<void()> pushed, std::function<void()> cleared);
    // Up to `count` samples into `out`; the number taken.
    std::size_t Pop(std::int16_t* out, std::size_t count);
    void Clear();
    [[nodiscard]] std::size_t Size() const;

  private:
    mutable std::mutex mutex_;
    std::function<void()> pushed_;
    std::function<void()> cleared_;
    std::deque<std::int16_t> samples_;
    std::size_t capacity_;
};
