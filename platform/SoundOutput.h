#pragma once

#include <QObject>

#include <atomic>
#include <memory>

class PcmQueue;
class QAudioSink;
class QIODevice;

// The PC's default sound output playing what a PcmQueue holds: 16-bit mono samples at
// 22,050 a second, through Qt Multimedia. Where there is no output device (a server, a test
// run) it plays nothing, says so through Available(), and the rest of the program works as
// ever. Muted, it still takes the samples from the queue, so unmuting does not replay the
// past.
class SoundOutput : public QObject {
    Q_OBJECT
  public:
    explicit SoundOutput(PcmQueue& queue, QObject* parent = nullptr);
    ~SoundOutput() override;

    [[nodiscard]] bool Available() const;
    void SetMuted(bool muted);
    [[nodiscard]] bool Muted() const;
    // The output device's buffer, in bytes (0 without a device).
    [[nodiscard]] qsizetype BufferBytes() const;

  private:
    std::unique_ptr<QIODevice> source_;
    QAudioSink* sink_ = nullptr;
    std::atomic<bool> muted_ = false;
};
