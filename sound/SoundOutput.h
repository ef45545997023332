// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/SampleRate.h"
#include "sound/SoundOutputDevice.h"

#include <QAudioDevice>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <optional>
#include <vector>

class QAudioSink;
class QIODevice;

// The PC's default sound output through Qt Multimedia, in the sound module only (the program
// reaches it through OpenSoundOutput). Where there is no output device (a server, a test run)
// it plays nothing, says so through Available(), and the rest of the program works as ever.
//
// The samples are pushed: a timer of the event loop hands the device what it has room for,
// as much as there is, so the device plays what was made, whatever buffer the sound server
// grants. When there is nothing to play it hands over silence, so that the end of a sound
// leaves the server's buffer; after a second of it the device is corked and the timer stops.
class SoundOutput : public QObject, public SoundOutputDevice {
    Q_OBJECT
  public:
    // The buffer asked of the sound server, in bytes: 100 ms. The server may grant less; the
    // feed keeps whatever it grants full.
    static constexpr int BufferWantedBytes = PcmSampleRate / 10 * 2;

    explicit SoundOutput(PcmPull pull, QObject* parent = nullptr);
    ~SoundOutput() override;

    [[nodiscard]] bool Available() const override;
    void SetMuted(bool muted) override;
    [[nodiscard]] bool Muted() const override;
    [[nodiscard]] long long BufferBytes() const override;
    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] bool ServerGone() const override { return serverGone_; }
    void Wake() override;
    void Flush() override;
    [[nodiscard]] long long PendingSamples() const override;
    [[nodiscard]] long long PlayedSamples() const override;

  private:
    void FindDevice();
    void Open();
    void Feed();
    void Rest();
    // The server failed under the sink: it is given up, and looked for again later.
    void LoseServer();
    void DropHeld();
    // Samples the device holds, sound and silence.
    [[nodiscard]] long long HeldSamples() const;
    // Where the sink has played to, in the count of samples handed over.
    [[nodiscard]] long long PlayedPosition() const;

    PcmPull pull_;
    QAudioDevice device_;
    std::optional<std::chrono::steady_clock::time_point> lookedForDevice_;
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    QTimer feed_;
    std::vector<std::int16_t> chunk_;
    std::atomic<bool> muted_ = false;
    std::atomic<bool> wakePosted_ = false;
    bool resting_ = false;
    bool closing_ = false;
    bool serverGone_ = false;
    long long written_ = 0;        // samples handed to the device since it was made
    long long soundEnd_ = 0;       // where the last sample of sound ended in that count
    long long silenceWritten_ = 0; // silence handed over since the last sound
    std::optional<std::chrono::steady_clock::time_point> quietSince_; // when that silence began
    long long dropped_ = 0;       // samples the device dropped unplayed (flushes)
    long long streamStart_ = 0;   // written_ when the server's stream was opened
    long long bufferSamples_ = 0; // as granted
};
