// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/SampleRate.h"
#include "sound/SoundOutputDevice.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct pa_context;
struct pa_defer_event;
struct pa_io_event;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

// The PC's default sound output on libpulse's asynchronous interface, in the sound module only
// (the program reaches it through OpenSoundOutput). It works with any server that speaks the
// PulseAudio protocol (PulseAudio, PipeWire's pipewire-pulse). Where there is no server it
// plays nothing, says so through Available(), and the rest of the program works as ever; a
// server that appears later, or comes back after it went away, is connected to at the next
// sound (once a second at most, and only while there is sound to play), without a restart.
//
// Everything that talks to the server runs on libpulse's own thread, the samples' pulls too:
// a window thread held up does not hold up the sound. The samples are pushed: whenever the
// server has room (its request, a new sound's Wake, and every 5 ms while something plays) the
// stream is handed as much as there is, so it plays what was made whatever buffer the server
// grants. When there is nothing to play it is handed silence, so that the end of a sound
// leaves the server's buffer; after a second of it the stream is closed, and the next sound
// opens a new one.
class SoundOutput : public SoundOutputDevice {
  public:
    // The latency asked of the sound server, in bytes: 100 ms. The server may grant less; the
    // feed keeps whatever it grants full.
    static constexpr int BufferWantedBytes = PcmSampleRate / 10 * 2;

    explicit SoundOutput(PcmPull pull);
    ~SoundOutput() override;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    [[nodiscard]] bool Available() const override;
    void SetMuted(bool muted) override;
    [[nodiscard]] bool Muted() const override;
    [[nodiscard]] long long BufferBytes() const override;
    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] bool ServerGone() const override;
    void Wake() override;
    void Flush() override;
    [[nodiscard]] long long PendingSamples() const override;
    [[nodiscard]] long long PlayedSamples() const override;

  private:
    using Clock = std::chrono::steady_clock;

    // What the other threads read, kept by libpulse's thread under `shared_`.
    struct Shared {
        bool settled = false; // the first look for a server has ended
        bool available = false;
        bool serverGone = false;
        std::string name;
        long long bufferBytes = 0;
        long long written = 0;    // samples handed to the server since this output was made
        long long soundEnd = 0;   // where the last sample of sound ended in that count
        long long played = 0;     // where the server has played to, in that count
        long long dropped = 0;    // samples dropped unplayed (flushes, a server gone)
        bool soundInHand = false; // samples pulled and not yet counted in `written`
    };

    // The rest runs on libpulse's thread, with its lock held.
    void Signal();
    void OnSignalled();
    void LookAgain();
    void Connect();
    void OnContextState();
    void LookForSink();
    void OnSink(const char* description);
    void LoseServer();
    void OpenStream();
    void OnStreamReady();
    void LoseStream();
    void Feed();
    void OnFeedTimer();
    void UpdatePlayed();
    void Rest();
    void DropHeld();
    void GiveUpStream();
    void GiveUpContext();
    void Tidy();
    [[nodiscard]] long long Pending();

    PcmPull pull_;
    std::atomic<bool> muted_ = false;

    pa_threaded_mainloop* loop_ = nullptr;
    int wakeFile_ = -1;
    std::atomic<bool> signalled_ = false;
    std::atomic<bool> wakeWanted_ = false;
    std::atomic<bool> flushWanted_ = false;
    pa_io_event* wakeEvent_ = nullptr;
    pa_defer_event* tidyEvent_ = nullptr;
    pa_time_event* feedTimer_ = nullptr;
    pa_time_event* lookAgainTimer_ = nullptr;

    pa_context* context_ = nullptr;
    bool contextReady_ = false;
    bool lookingForSink_ = false;
    std::optional<Clock::time_point> lookedAt_; // the last connect or look for a sink
    bool wokenSinceLook_ = false;               // sound came since then
    std::vector<pa_context*> spentContexts_;

    pa_stream* stream_ = nullptr;
    bool streamReady_ = false;
    bool soundWaiting_ = false;  // a sound came and no stream plays it yet
    long long streamStart_ = 0;  // `written` when the stream was opened
    long long streamBuffer_ = 1; // samples, as granted
    long long silenceWritten_ = 0;
    std::optional<Clock::time_point> quietSince_;
    std::vector<std::int16_t> chunk_;
    std::vector<pa_stream*> spentStreams_;

    mutable std::mutex sharedMutex_;
    std::condition_variable settledChanged_;
    Shared shared_;
};
