// SPDX-License-Identifier: GPL-3.0-or-later
// What reaches a sound server's sink of a long phrase while the PC is busy: the speech
// benchmark's 2,000-code phrase at the default voice, sent to the virtual chip at 9600 baud
// with flow control while four busy loops spin on the cores this process may run on, heard at
// a private PulseAudio server's null sink. Against the WAV the program makes of the same bytes:
// the gaps (10 ms windows 40 dB below the phrase's level at the sink where the WAV sounds; goal
// 0), the sounding length at the sink beside the WAV's, and how well their envelopes
// correlate; beside the floor of the same run, the same send with nothing else running. `--runs
// N` sets how many sends of each (3 unless given; each plays the whole phrase).
#include "bench/support/BenchSupport.h"
#include "bench/support/ChipHeard.h"
#include "bench/support/Figures.h"
#include "bench/support/SpeechPhrase.h"
#include "phrase/VoiceSettings.h"
#include "tests/support/SoundMatch.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int BusyLoops = 4;

// The phrase as Say It would send it: the default voice's prefix, then the codes.
std::string PhraseBytes() {
    const VoiceState voice;
    std::string bytes = VoiceControlPrefix(voice.Volume, voice.Speed, voice.Pitch, voice.Bend);
    for (const std::vector<int>& word : SpeechPhraseWords())
        for (const int code : word)
            bytes += static_cast<char>(code);
    return bytes;
}

// The cores the scheduler may run this process on.
std::vector<int> ProgramCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return cores;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &set))
            cores.push_back(core);
    return cores;
}

// Threads that spin for as long as this lives, each held to one of the cores in turn, so that
// every core the program may use is taken.
class Spinning {
  public:
    Spinning(const std::vector<int>& cores, int loops) {
        for (int i = 0; i < loops; ++i) {
            threads_.emplace_back([this] {
                volatile unsigned long turns = 0;
                while (!stop_.load(std::memory_order_relaxed))
                    turns = turns + 1;
            });
            if (!cores.empty()) {
                cpu_set_t set;
                CPU_ZERO(&set);
                CPU_SET(cores[static_cast<std::size_t>(i) % cores.size()], &set);
                pthread_setaffinity_np(threads_.back().native_handle(), sizeof set, &set);
            }
        }
    }
    ~Spinning() {
        stop_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }
    Spinning(const Spinning&) = delete;
    Spinning& operator=(const Spinning&) = delete;

  private:
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> threads_;
};

void RunEventsFor(Clock::duration span) {
    const auto end = Clock::now() + span;
    RunEventsUntil([end] { return Clock::now() >= end; }, 10s);
}

// One send of the phrase to a fresh virtual chip with flow control, the busy loops (when
// `loaded`) spinning from the send until the sink has played it; what the sink heard against
// `made`.
std::optional<SoundMatch> SendOnce(const SoundServer& server, const std::string& bytes,
                                   const std::vector<std::int16_t>& made,
                                   const std::vector<int>& cores, bool loaded) {
    AnsweringDialogs dialogs(DialogAnswer::Yes);
    ChipWithSound chip(dialogs);
    chip.line.flowControl = true;
    if (!chip.Open())
        return std::nullopt;
    SinkRecording recording(server);
    if (!recording.Recording())
        return std::nullopt;
    const auto patience = std::chrono::duration_cast<std::chrono::milliseconds>(
        2 * std::chrono::duration<double>(static_cast<double>(made.size()) /
                                          SinkRecording::SampleRate) +
        60s);
    bool played = false;
    {
        const Spinning busy(cores, loaded ? BusyLoops : 0);
        chip.line.link.SendToChip(bytes, true);
        played = RunEventsUntil(
            [&] { return chip.line.Chip().TakeTimes().size() >= bytes.size() && chip.Played(); },
            patience);
    }
    RunEventsFor(300ms);
    const std::vector<std::int16_t> heard = recording.Stop();
    if (!played) {
        std::printf("  the phrase did not end within %.0f s\n", patience.count() / 1000.0);
        return std::nullopt;
    }
    // Matched from a little before the sound begins at the sink, so that the search for the
    // best offset spans the start of the recording and not the whole of it.
    const std::optional<std::size_t> first = FirstAudible(heard);
    if (!first)
        return SoundMatch{};
    // The recorder may start only just before the sound does: the lead is made up with
    // silence, or the best offset would have to lie before the recording's start.
    const std::size_t lead = SinkRecording::SampleRate / 2;
    std::vector<std::int16_t> fromOnset(*first < lead ? lead - *first : 0, std::int16_t{0});
    fromOnset.insert(fromOnset.end(),
                     heard.begin() + static_cast<std::ptrdiff_t>(*first > lead ? *first - lead : 0),
                     heard.end());
    return MatchSound(fromOnset, made, SinkRecording::SampleRate);
}

int RunsAsked(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return 3;
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    const int runs = RunsAsked(argc, argv);
    if (!UsePrivateSoundServer())
        return 1;
    QCoreApplication app(argc, argv);
    const SoundServer& server = SoundServer::Shared();
    const std::string bytes = PhraseBytes();
    const std::vector<std::int16_t> made = MadeOf(bytes);
    const std::vector<int> cores = ProgramCores();
    std::string coreList;
    for (const int core : cores)
        coreList += (coreList.empty() ? "" : ", ") + std::to_string(core);
    std::printf("The %d-code phrase (%.1f s in the WAV the program makes of it) sent to the "
                "virtual chip at 9600 baud with flow control, while %d busy loops spin on the "
                "cores this process runs on (%s), heard at the sink, beside the same send with "
                "nothing else running:\n",
                SpeechPhraseCodes, static_cast<double>(made.size()) / SinkRecording::SampleRate,
                BusyLoops, coreList.c_str());

    struct Figures {
        std::vector<double> gaps, heardLength, madeLength, correlation;
    };
    Figures idle, loaded;
    for (int run = 0; run < runs; ++run)
        for (const bool load : {false, true}) {
            const std::optional<SoundMatch> match = SendOnce(server, bytes, made, cores, load);
            const char* what = load ? "busy" : "idle";
            if (!match)
                continue;
            if (match->heard == 0) {
                std::printf("  run %d, %s: nothing reached the sink\n", run + 1, what);
                continue;
            }
            Figures& figures = load ? loaded : idle;
            figures.gaps.push_back(match->gaps);
            figures.heardLength.push_back(match->heard);
            figures.madeLength.push_back(match->made);
            figures.correlation.push_back(match->correlation);
            if (!match->gapsAt.empty()) {
                std::printf("  run %d, %s: %d gaps, the first at", run + 1, what, match->gaps);
                for (std::size_t i = 0; i < match->gapsAt.size() && i < 8; ++i)
                    std::printf(" %.2f", match->gapsAt[i]);
                std::printf(" s into the phrase\n");
            }
        }
    PrintSpread("gaps at the sink, busy loops spinning (observed; goal 0)", SpreadOf(loaded.gaps),
                "windows", 64, 0);
    PrintSpread("floor: gaps at the sink, nothing else running (observed)", SpreadOf(idle.gaps),
                "windows", 64, 0);
    PrintSpread("sounding length at the sink, busy (observed)", SpreadOf(loaded.heardLength), "s",
                64, 3);
    PrintSpread("sounding length at the sink, idle (observed)", SpreadOf(idle.heardLength), "s", 64,
                3);
    PrintSpread("sounding length of the WAV", SpreadOf(loaded.madeLength), "s", 64, 3);
    PrintSpread("envelope correlation with the WAV, busy (observed)", SpreadOf(loaded.correlation),
                "", 64, 3);
    PrintSpread("envelope correlation with the WAV, idle (observed)", SpreadOf(idle.correlation),
                "", 64, 3);
    return 0;
}
