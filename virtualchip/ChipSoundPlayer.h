// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipActivity.h"
#include "chipsound/ChipSoundStream.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class PcmQueue;
class SpeechEngine;

// The virtual chip's sound as it plays: the chip's thread hands over what its model did (and
// what it would play next), and a thread of its own renders it into the queue a sound output
// plays, keeping the queue Lead ahead of the chip's time while something sounds and sleeping
// while nothing does. Rendering speech takes milliseconds a sound, which the chip's thread must
// not spend: it takes bytes at the line's rate. A stop drops what the queue still holds at
// once. It also keeps what it made since the last stop (or ClearRecording), the last
// RecordingKept of it, to be saved.
class ChipSoundPlayer {
  public:
    using Clock = std::chrono::steady_clock;

    // How far ahead of the chip's time the queue is kept, and how low it may run before more
    // is made: a synthesizer change is heard that much later at most.
    static constexpr ChipDuration Lead = std::chrono::milliseconds(100);
    static constexpr ChipDuration LowWater = std::chrono::milliseconds(50);
    static constexpr ChipDuration RecordingKept = std::chrono::minutes(10);
    // The name of its thread, as the system lists it.
    static constexpr const char* ThreadName = "chip sound";

    ChipSoundPlayer(std::shared_ptr<PcmQueue> queue, SpeechEngine& engine);
    ~ChipSoundPlayer();
    ChipSoundPlayer(const ChipSoundPlayer&) = delete;
    ChipSoundPlayer& operator=(const ChipSoundPlayer&) = delete;

    // From the chip's thread: what the model did since the last call, what it would play next
    // (when looked at again), the chip time it had reached at the clock time `at`, and whether
    // bytes are still arriving on the line (so what plays next may soon be known).
    void Hand(std::vector<ChipActivity> done, std::optional<std::vector<ChipActivity>> coming,
              ChipDuration chipNow, Clock::time_point at, bool lineBusy);

    // Everything handed over has been made: nothing sounds any more (the queue may still
    // hold the end of it).
    [[nodiscard]] bool Silent() const;

    // What was made since the last stop or ClearRecording, at most RecordingKept of it.
    [[nodiscard]] PcmSamples Recording() const;
    void ClearRecording();

  private:
    void Run();
    void Record(const PcmSamples& samples);

    std::shared_ptr<PcmQueue> queue_;
    ChipSoundStream stream_;

    mutable std::mutex mutex_;
    std::condition_variable handed_;
    std::vector<ChipActivity> done_;
    std::optional<std::vector<ChipActivity>> coming_;
    ChipDuration chipNow_{};
    Clock::time_point chipNowAt_ = Clock::now();
    bool lineBusy_ = false;
    bool stop_ = false;
    long long stopsHanded_ = 0;      // stops handed over so far
    std::atomic<bool> busy_ = false; // something handed over is still to be made

    mutable std::mutex recordingMutex_;
    std::deque<std::int16_t> recording_;

    std::thread thread_;
};
