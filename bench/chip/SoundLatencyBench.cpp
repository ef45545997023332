// How soon Say It is heard on the virtual chip: from the send of the phrase to the first of its
// samples handed to the sound output (pushed into the queue the output pulls), beside the
// floor of the same run, the moment the chip has heard the first sound code off the line and
// starts it. The output's own buffer comes on top of that before the speaker plays it.
#include "bench/support/BenchSupport.h"
#include "bench/support/Figures.h"
#include "bench/support/VirtualChipSend.h"
#include "chip/ChipSoundPlayer.h"
#include "chip/SoundPcm.h"
#include "chip/VirtualChip.h"
#include "codes/CodeText.h"
#include "phrase/VoiceSettings.h"
#include "platform/LineRate.h"
#include "platform/PcmQueue.h"
#include "platform/SoundOutputLibrary.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Runs = 9;

// The bytes Say It sends for "hello, world" at the default voice: the prefix, then the codes.
std::string SayItBytes() {
    const VoiceState voice;
    return VoiceControlPrefix(voice.Volume, voice.Speed, voice.Pitch, voice.Bend) +
           EncodeCodeText("\\HE \\EH \\LO \\OWWW \\P2 \\WW \\AXRR \\LO \\OD");
}

struct Delays {
    double firstSample = 0; // ms from the send to the first sample in the queue
    double floor = 0;       // ms from the send to the chip's having heard the first sound code
};

// One Say It on a fresh virtual chip with its sound attached; nothing when it did not sound.
std::optional<Delays> MeasureOnce(bool withOutput) {
    AnsweringDialogs dialogs(DialogAnswer::Yes);
    LinkOnVirtualChip line(dialogs);
    const auto queue = std::make_shared<PcmQueue>(PcmSampleRate * 10);
    std::unique_ptr<SoundOutputDevice> output;
    if (withOutput)
        output = OpenSoundOutput(
            [queue](std::int16_t* out, std::size_t count) { return queue->Pop(out, count); });
    line.port->SetChipMade([&](VirtualChip& chip) {
        chip.NoteTakeTimes(true);
        chip.AttachSound(queue);
    });
    // The first sample is seen within a tenth of a millisecond of its push.
    std::atomic<bool> watching = true;
    std::atomic<Clock::rep> pushedAt = 0;
    std::thread watcher([&] {
        while (watching && pushedAt == 0) {
            if (queue->Size() > 0)
                pushedAt = Clock::now().time_since_epoch().count();
            std::this_thread::sleep_for(100us);
        }
    });
    const std::string bytes = SayItBytes();
    const Clock::time_point start = Clock::now();
    line.link.SendToChip(bytes, true);
    const bool sounded = RunEventsUntil([&] { return pushedAt != 0; }, 5s);
    watching = false;
    watcher.join();
    if (!sounded)
        return std::nullopt;
    // The first sound code is the one after the eight bytes of the prefix; it is heard one
    // character time after the chip takes it off the master.
    const std::vector<Clock::time_point> taken = line.Chip().TakeTimes();
    if (taken.size() < 9)
        return std::nullopt;
    const auto heard = taken[8] + std::chrono::duration_cast<Clock::duration>(
                                      CharacterTime(std::stoi(line.baudRate)));
    line.Chip().AttachSound(nullptr);
    return Delays{MillisecondsOf(Clock::time_point(Clock::duration(pushedAt.load())) - start),
                  MillisecondsOf(heard - start)};
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QCoreApplication app(argc, argv);
    const std::unique_ptr<const SoundOutputDevice> device =
        OpenSoundOutput([](std::int16_t*, std::size_t) { return std::size_t{0}; });
    const bool withOutput = device && device->Available();
    if (withOutput)
        std::printf("Sound output: the default device, its buffer %lld bytes (%.1f ms of sound "
                    "before the speaker plays a sample handed to it)\n",
                    device->BufferBytes(),
                    static_cast<double>(device->BufferBytes()) * 1000.0 / (PcmSampleRate * 2));
    else
        std::printf("Sound output: no device here (buffer 0 bytes); the samples go to the queue "
                    "alone\n");
    std::printf("Say It of \"hello, world\" (the 8-byte prefix and 9 codes at 9600 baud) on a "
                "fresh virtual chip, from the send to the first sample pushed to the sound "
                "output's queue (goal under 100 ms), beside the floor: the chip has heard the "
                "first sound code:\n");
    // The first Say It of a run also starts espeak-ng.
    const std::optional<Delays> cold = MeasureOnce(withOutput);
    if (cold)
        std::printf("  first Say It of the run (espeak-ng starting): first sample %.2f ms, "
                    "floor %.2f ms\n",
                    cold->firstSample, cold->floor);
    std::vector<double> first;
    std::vector<double> floor;
    std::vector<double> beyond;
    for (int run = 0; run < Runs; ++run) {
        const std::optional<Delays> delays = MeasureOnce(withOutput);
        if (!delays) {
            std::printf("  run %d: no sound came\n", run + 1);
            continue;
        }
        first.push_back(delays->firstSample);
        floor.push_back(delays->floor);
        beyond.push_back(delays->firstSample - delays->floor);
    }
    PrintSpread("first sample pushed (observed)", SpreadOf(first), "ms");
    PrintSpread("floor: the first sound code heard (observed)", SpreadOf(floor), "ms");
    PrintSpread("made after it was heard (observed)", SpreadOf(beyond), "ms");
    return 0;
}
