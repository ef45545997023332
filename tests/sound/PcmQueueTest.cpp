// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/PcmQueue.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

namespace {

// Checks a bounded sample queue by pushing ramps of consecutive values, so that a lost, repeated
// or misplaced sample shows up as a wrong number. The cases cover overflow, clearing, and one
// thread pushing while another pops.
std::vector<std::int16_t> Ramp(int from, int count) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    std::iota(samples.begin(), samples.end(), static_cast<std::int16_t>(from));
    return samples;
}

std::vector<std::int16_t> PopAll(PcmQueue& queue) {
    // The ten spare places let a pop that gives more than Size() show up.
    std::vector<std::int16_t> out(queue.Size() + 10);
    out.resize(queue.Pop(out.data(), out.size()));
    return out;
}

TEST(PcmQueue, KeepsTheNewestSamplesWhenNothingTakesThem) {
    PcmQueue queue(8);
    queue.Push(Ramp(0, 5).data(), 5);
    queue.Push(Ramp(5, 5).data(), 5);
    EXPECT_EQ(PopAll(queue), Ramp(2, 8)) << "the two oldest make room";
    queue.Push(Ramp(100, 20).data(), 20);
    EXPECT_EQ(PopAll(queue), Ramp(112, 8)) << "a push larger than the queue keeps its end";
}

TEST(PcmQueue, AStopDropsWhatIsStillBuffered) {
    PcmQueue queue(100);
    queue.Push(Ramp(0, 50).data(), 50);
    std::vector<std::int16_t> out(10);
    ASSERT_EQ(queue.Pop(out.data(), 10), 10u);
    EXPECT_EQ(out, Ramp(0, 10));
    queue.Clear();
    EXPECT_EQ(queue.Pop(out.data(), 10), 0u);
}

TEST(PcmQueue, SamplesPushedOnOneThreadArriveWholeAndInOrderOnAnother) {
    constexpr int Total = 200'000;
    // The queue has room for the whole total, so a slow reader never costs it a sample.
    PcmQueue queue(Total);
    std::thread renderer([&] {
        for (int from = 0; from < Total; from += 1000)
            queue.Push(Ramp(from % 30000, 1000).data(), 1000);
    });
    std::vector<std::int16_t> heard;
    // 777 does not divide 1000, so pops end in the middle of pushed blocks.
    std::vector<std::int16_t> chunk(777);
    while (heard.size() < static_cast<std::size_t>(Total)) {
        const std::size_t taken = queue.Pop(chunk.data(), chunk.size());
        heard.insert(heard.end(), chunk.begin(), chunk.begin() + static_cast<long>(taken));
    }
    renderer.join();
    // Sample 31005 lies in the block from 31000, whose ramp starts at 1000, so 1005 is expected.
    for (int i = 0; i < Total; ++i)
        ASSERT_EQ(heard[static_cast<std::size_t>(i)],
                  static_cast<std::int16_t>((i / 1000 * 1000) % 30000 + i % 1000))
            << i;
}

} // namespace
