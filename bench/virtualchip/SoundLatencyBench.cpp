// SPDX-License-Identifier: GPL-3.0-or-later
// How soon Say It is heard on the virtual chip, at a sound server's sink: a private PulseAudio
// server with a null sink, whose monitor is recorded with the clock time of each sample. From
// the send of the phrase to its first audible sample at the sink, beside the floor of the same
// run: a bare QAudioSink in this process on the same server, asked for the same buffer and
// pushed to the same way (started when there is sound, handed what it has room for at once and
// every 5 ms after), from its start to the first sample of a click at the sink. Both times are
// read off the one recording clock. The null sink takes a stream's samples as it renders them,
// a block ahead of its own clock, and the recorder hears them then, so the floor comes out near
// nothing; what the program adds is the difference, run by run. Beside them, the moment the
// chip has heard the first sound code off the line.
#include "bench/support/BenchSupport.h"
#include "bench/support/ChipHeard.h"
#include "bench/support/Figures.h"
#include "chipfacts/LineRates.h"
#include "codes/CodeText.h"
#include "phrase/VoiceSettings.h"
#include "sound/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Runs = 9;
constexpr double GoalBeyondFloor = 30; // ms
constexpr double GoalHeard = 100;      // ms

// The bytes Say It sends for "hello, world" at the default voice: the prefix, then the codes.
std::string SayItBytes() {
    const VoiceState voice;
    return VoiceControlPrefix(voice.Volume, voice.Speed, voice.Pitch, voice.Bend) +
           EncodeCodeText("\\HE \\EH \\LO \\OWWW \\P2 \\WW \\AXRR \\LO \\OD");
}

void RunEventsFor(Clock::duration span) {
    const auto end = Clock::now() + span;
    RunEventsUntil([end] { return Clock::now() >= end; }, 10s);
}

double MillisecondsAfter(Clock::time_point from, Clock::time_point to) {
    return MillisecondsOf(to - from);
}

struct Heard {
    double atSink = 0;     // ms from the send (or the click) to the first audible sample
    double chipHeard = 0;  // ms from the send to the chip's having heard the first sound code
    long long granted = 0; // bytes of buffer the server granted
};

// The floor: a click of 20 ms (a 1 kHz square wave) and silence after it on a bare QAudioSink,
// made beforehand as the program's output is, and started at the click.
std::optional<Heard> ClickOnBareSink(const SoundServer& server) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return std::nullopt;
    QAudioFormat format;
    format.setSampleRate(SinkRecording::SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioSink sink(device, format);
    sink.setBufferSize(SoundOutput::BufferWantedBytes);
    std::vector<std::int16_t> sound(SinkRecording::SampleRate * 420 / 1000, 0);
    const std::size_t clickSamples = SinkRecording::SampleRate / 50;
    const std::size_t halfPeriod = SinkRecording::SampleRate / 2000;
    for (std::size_t i = 0; i < clickSamples; ++i)
        sound[i] = (i / halfPeriod) % 2 == 0 ? 12000 : -12000;

    SinkRecording recording(server);
    if (!recording.Recording())
        return std::nullopt;
    QIODevice* io = nullptr;
    std::size_t written = 0;
    auto feed = [&] {
        if (!io)
            return;
        const auto room = static_cast<std::size_t>(std::max<qsizetype>(sink.bytesFree() / 2, 0));
        const std::size_t count = std::min(room, sound.size() - written);
        if (count == 0)
            return;
        const qint64 taken = io->write(reinterpret_cast<const char*>(sound.data() + written),
                                       static_cast<qint64>(count * 2));
        if (taken > 0)
            written += static_cast<std::size_t>(taken) / 2;
    };
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, feed);

    const Clock::time_point clicked = Clock::now();
    io = sink.start();
    feed();
    tick.start();
    RunEventsUntil([&] { return written == sound.size(); }, 3s);
    RunEventsFor(100ms);
    tick.stop();
    const long long granted = sink.bufferSize();
    sink.stop();
    const std::vector<std::int16_t> heard = recording.Stop();
    const std::optional<std::size_t> first = FirstAudible(heard);
    if (!first)
        return std::nullopt;
    return Heard{MillisecondsAfter(clicked, recording.At(*first)), 0, granted};
}

// One Say It on a fresh virtual chip whose port is open and whose sound output rests.
std::optional<Heard> SayItOnce(const SoundServer& server, const std::string& bytes) {
    AnsweringDialogs dialogs(DialogAnswer::Yes);
    ChipWithSound chip(dialogs);
    if (!chip.Open())
        return std::nullopt;
    SinkRecording recording(server);
    if (!recording.Recording())
        return std::nullopt;
    const Clock::time_point sent = Clock::now();
    chip.line.link.SendToChip(bytes, true);
    const bool played = RunEventsUntil(
        [&] { return chip.line.Chip().TakeTimes().size() >= bytes.size() && chip.Played(); }, 10s);
    RunEventsFor(100ms);
    const std::vector<std::int16_t> heard = recording.Stop();
    const std::optional<std::size_t> first = FirstAudible(heard);
    // The first sound code is the one after the eight bytes of the prefix; it is heard one
    // character time after the chip takes it off the master.
    const std::vector<Clock::time_point> taken = chip.line.Chip().TakeTimes();
    if (!played || !first || taken.size() < 9)
        return std::nullopt;
    const auto chipHeard = taken[8] + std::chrono::duration_cast<Clock::duration>(
                                          CharacterTime(std::stoi(chip.line.baudRate)));
    return Heard{MillisecondsAfter(sent, recording.At(*first)), MillisecondsAfter(sent, chipHeard),
                 chip.sound->BufferBytes()};
}

double Milliseconds(long long bytes) {
    return static_cast<double>(bytes) * 1000.0 / (SinkRecording::SampleRate * 2);
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    if (!UsePrivateSoundServer())
        return 1;
    QCoreApplication app(argc, argv);
    const SoundServer& server = SoundServer::Shared();
    const std::string bytes = SayItBytes();

    std::printf("Say It of \"hello, world\" (the 8-byte prefix and 9 codes at 9600 baud) on a "
                "fresh virtual chip, its port open and its sound output resting: from the send "
                "to the first sample at the sink within 40 dB of the loudest, beside the floor, "
                "a bare QAudioSink started at a click, to the click's first sample there (goals: "
                "within %.0f ms of the floor, under %.0f ms; printed, not judged):\n",
                GoalBeyondFloor, GoalHeard);
    const std::vector<std::int16_t> made = MadeOf(bytes);
    if (const std::optional<std::size_t> lead = FirstAudible(made))
        std::printf("  the WAV of the same Say It sounds from %.2f ms (after the line time of "
                    "the prefix and the first code)\n",
                    1000.0 * static_cast<double>(*lead) / SinkRecording::SampleRate);
    // The first Say It of a run also starts espeak-ng and connects Qt to the server.
    if (const std::optional<Heard> cold = SayItOnce(server, bytes))
        std::printf("  first Say It of the run (espeak-ng starting): at the sink %.2f ms, the "
                    "chip heard the first code at %.2f ms\n",
                    cold->atSink, cold->chipHeard);
    else
        std::printf("  first Say It of the run: nothing reached the sink\n");

    std::vector<double> sayIt, floor, beyond, chipHeard;
    long long programGranted = 0, bareGranted = 0;
    for (int run = 0; run < Runs; ++run) {
        const std::optional<Heard> click = ClickOnBareSink(server);
        const std::optional<Heard> heard = SayItOnce(server, bytes);
        if (click) {
            floor.push_back(click->atSink);
            bareGranted = click->granted;
        } else {
            std::printf("  run %d: the click did not reach the sink\n", run + 1);
        }
        if (heard) {
            sayIt.push_back(heard->atSink);
            chipHeard.push_back(heard->chipHeard);
            programGranted = heard->granted;
        } else {
            std::printf("  run %d: Say It did not reach the sink\n", run + 1);
        }
        if (click && heard)
            beyond.push_back(heard->atSink - click->atSink);
    }
    std::printf("  buffer asked %d bytes (%.1f ms); granted to the program's output %lld bytes "
                "(%.1f ms), to the bare sink %lld bytes (%.1f ms)\n",
                SoundOutput::BufferWantedBytes, Milliseconds(SoundOutput::BufferWantedBytes),
                programGranted, Milliseconds(programGranted), bareGranted,
                Milliseconds(bareGranted));
    PrintSpread("Say It, first sample at the sink (observed)", SpreadOf(sayIt), "ms", 60);
    PrintSpread("floor: a click on a bare QAudioSink (observed)", SpreadOf(floor), "ms", 60);
    PrintSpread("Say It beyond the floor, run by run (observed)", SpreadOf(beyond), "ms", 60);
    PrintSpread("the chip has heard the first sound code (observed)", SpreadOf(chipHeard), "ms",
                60);
    std::printf("  goals: Say It within %.0f ms of the floor (median %.2f ms beyond it) and "
                "under %.0f ms (median %.2f ms)\n",
                GoalBeyondFloor, SpreadOf(beyond).median, GoalHeard, SpreadOf(sayIt).median);
    return 0;
}
