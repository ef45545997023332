// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output on a real sound server: a private PulseAudio server's null sink, recorded.
#include "sound/SoundOutputLibrary.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"
#include "tests/support/PcmMeasure.h"
#include "tests/support/SoundServer.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;

struct ShortSoundCase : NamedCase {
    // The latency the sound server is asked for (PULSE_LATENCY_MSEC), or the program's own.
    const char* latency = nullptr;
};

class ShortSoundAtTheSink : public testing::TestWithParam<ShortSoundCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running()) << server.Failure();
        server.UseInThisProcess();
        if (GetParam().latency)
            setenv("PULSE_LATENCY_MSEC", GetParam().latency, 1);
    }
    void TearDown() override { unsetenv("PULSE_LATENCY_MSEC"); }

    SoundServer& server = SoundServer::Shared();
};

// A 440 Hz tone of the given length, at half of full scale.
std::vector<std::int16_t> Tone(milliseconds length) {
    std::vector<std::int16_t> tone(
        static_cast<std::size_t>(SinkRecording::SampleRate * length.count() / 1000));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(
            16000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) /
                             SinkRecording::SampleRate));
    return tone;
}

// A sound shorter than what the server waits for before it starts a stream (or starts it
// again once it has run dry) is still played, and the output then has nothing pending: the
// silence after it fills the stream up to where the server plays.
TEST_P(ShortSoundAtTheSink, IsPlayedThroughAndHeard) {
    const std::vector<std::int16_t> tone = Tone(milliseconds(25));
    // Pulled on the output's own thread, looked at from this one.
    std::atomic<std::size_t> pulled = 0;
    SinkRecording recording(server);
    ASSERT_TRUE(recording.Recording());
    std::unique_ptr<SoundOutputDevice> output =
        OpenSoundOutput([&](std::int16_t* out, std::size_t count) {
            const std::size_t from = pulled;
            const std::size_t taken = std::min(count, tone.size() - from);
            std::copy_n(tone.begin() + static_cast<std::ptrdiff_t>(from), taken, out);
            pulled = from + taken;
            return taken;
        });
    ASSERT_TRUE(output && output->Available());
    output->Wake();

    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (pulled == tone.size() && output->PendingSamples() == 0)
            loop.quit();
    });
    look.start(5);
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(pulled, tone.size());
    EXPECT_EQ(output->PendingSamples(), 0) << "the tone was never played through";

    std::this_thread::sleep_for(milliseconds(300));
    // Heard whole: from its first loud sample to its last is the tone's length (the tone
    // starts and ends at full strength), and as loud as the tone throughout.
    const std::vector<std::int16_t> heard = recording.Stop();
    const auto loud = [](std::int16_t sample) { return std::abs(sample) > 2000; };
    const auto first = std::find_if(heard.begin(), heard.end(), loud);
    ASSERT_NE(first, heard.end()) << "nothing reached the sink";
    const auto last = std::find_if(heard.rbegin(), heard.rend(), loud).base();
    const std::span<const std::int16_t> sounded(first, last);
    EXPECT_NEAR(static_cast<double>(sounded.size()), static_cast<double>(tone.size()),
                SinkRecording::SampleRate * 0.003);
    EXPECT_NEAR(PcmRms(sounded), PcmRms(tone), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Latencies, ShortSoundAtTheSink,
                         testing::Values(ShortSoundCase{{"the program's own latency"}},
                                         ShortSoundCase{{"100 ms asked of the server"}, "100"}),
                         CaseName<ShortSoundCase>);

} // namespace
