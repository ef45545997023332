#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

// Samples on their way from the thread that renders them to the sound output that plays
// them. It holds at most `capacity` samples: when the output does not take them (no device,
// muted), the oldest go, so what plays next is never more than that far behind. A stop clears
// it, so the sound still buffered is dropped at once.
class PcmQueue {
  public:
    explicit PcmQueue(std::size_t capacity);

    void Push(const std::int16_t* samples, std::size_t count);
    // Up to `count` samples into `out`; the number taken.
    std::size_t Pop(std::int16_t* out, std::size_t count);
    void Clear();
    [[nodiscard]] std::size_t Size() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::int16_t> samples_;
    std::size_t capacity_;
};
