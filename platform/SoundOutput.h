#pragma once

#include "platform/SoundOutputDevice.h"

#include <QObject>

#include <atomic>
#include <memory>

class QAudioSink;
class QIODevice;

// The PC's default sound output through Qt Multimedia, in the sound module only (the program
// reaches it through OpenSoundOutput). Where there is no output device (a server, a test run)
// it plays nothing, says so through Available(), and the rest of the program works as ever.
class SoundOutput : public QObject, public SoundOutputDevice {
    Q_OBJECT
  public:
    explicit SoundOutput(PcmPull pull, QObject* parent = nullptr);
    ~SoundOutput() override;

    [[nodiscard]] bool Available() const override;
    void SetMuted(bool muted) override;
    [[nodiscard]] bool Muted() const override;
    [[nodiscard]] long long BufferBytes() const override;

  private:
    std::unique_ptr<QIODevice> source_;
    QAudioSink* sink_ = nullptr;
    std::atomic<bool> muted_ = false;
};
