// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// A private PulseAudio server with a null sink, for tests that listen to what the program
// plays: the one scripts/test started for the run (TELLOMAT_TEST_PULSE_SERVER names it), or,
// run without it, one this process starts in a folder of its own and stops at its end.
// PipeWire's PulseAudio server speaks the same protocol; the tests use PulseAudio's own.
class SoundServer {
  public:
    // The server of this process; started at the first call when scripts/test gave none.
    static SoundServer& Shared();
    // A server of the caller's own, which it may stop and start again (on the same socket).
    static std::unique_ptr<SoundServer> StartPrivate();
    // One that is not started yet: its socket is not there until StartAgain().
    static std::unique_ptr<SoundServer> PrivateNotStarted();
    void Stop();
    void StartAgain();

    [[nodiscard]] bool Running() const { return !address_.empty(); }
    // Why it is not running.
    [[nodiscard]] const std::string& Failure() const { return failure_; }
    // The server's process, where this process started it (-1 for the run's server).
    [[nodiscard]] pid_t Pid() const { return pid_; }
    // "unix:/.../native"
    [[nodiscard]] const std::string& Address() const { return address_; }

    // Points this process (its sound output, at its first use) and the programs it starts at
    // the server, also at one not started yet.
    void UseInThisProcess() const;

    // Runs a PulseAudio client program (pactl, pacat, parec) against the server.
    [[nodiscard]] std::vector<std::string> Command(std::vector<std::string> arguments) const;
    // pactl's output for its arguments.
    [[nodiscard]] std::string Pactl(const std::vector<std::string>& arguments) const;

    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;
    ~SoundServer();

  private:
    enum class Kind { TheRuns, Private, PrivateNotStarted };
    explicit SoundServer(Kind kind);
    bool MakeFolder();
    void Start();

    std::string address_;
    std::string socketAddress_; // where it is, or will be once started
    std::string failure_;
    std::filesystem::path folder_; // of the server this process started
    pid_t pid_ = -1;
};

// What the null sink played while it was recorded, as 16-bit mono samples at 22,050 a second,
// with the clock time of its first sample. A silent stream plays meanwhile (a null sink's
// monitor records nothing while nothing plays), and the recorder is stopped with SIGINT so
// that its last fragment is kept.
class SinkRecording {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr int SampleRate = 22050;

    // Starts recording and returns once samples are arriving.
    explicit SinkRecording(const SoundServer& server);
    ~SinkRecording();
    SinkRecording(const SinkRecording&) = delete;
    SinkRecording& operator=(const SinkRecording&) = delete;

    [[nodiscard]] bool Recording() const { return recorder_ > 0; }

    // Stops and takes what was recorded.
    std::vector<std::int16_t> Stop();
    // The clock time of the first sample recorded.
    [[nodiscard]] Clock::time_point Start() const { return start_; }
    // The clock time of a sample.
    [[nodiscard]] Clock::time_point At(std::size_t sample) const;

  private:
    std::filesystem::path file_;
    pid_t silence_ = -1;
    pid_t recorder_ = -1;
    Clock::time_point start_{};
};
