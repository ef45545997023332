#include "platform/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace {

constexpr int SampleRate = 22050;

// The sink pulls from this device. When the pull runs dry it gets silence rather than
// nothing, so the sink keeps running and the next sound starts without the pause of a
// restart.
class PulledSource : public QIODevice {
  public:
    PulledSource(PcmPull pull, const std::atomic<bool>& muted)
        : pull_(std::move(pull)), muted_(muted) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 4096 + QIODevice::bytesAvailable(); }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const auto count = static_cast<std::size_t>(maxSize) / sizeof(std::int16_t);
        auto* samples = reinterpret_cast<std::int16_t*>(data);
        const std::size_t taken = std::min(pull_(samples, count), count);
        if (muted_)
            std::fill_n(samples, taken, std::int16_t{0});
        std::fill(samples + taken, samples + count, std::int16_t{0});
        return static_cast<qint64>(count * sizeof(std::int16_t));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    PcmPull pull_;
    const std::atomic<bool>& muted_;
};

// Where there is no sound server Qt Multimedia says so on standard error when it first looks
// for a device. That is the usual case on a server, not a fault of the program, and standard
// error is where the subcommands tell their failures: the notice is dropped.
QtMessageHandler PreviousHandler = nullptr;

void DropNoServerNotice(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("PulseAudioService:")))
        return;
    if (PreviousHandler)
        PreviousHandler(type, context, text);
}

QAudioDevice DefaultOutputDevice() {
    PreviousHandler = qInstallMessageHandler(DropNoServerNotice);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(PreviousHandler);
    return device;
}

} // namespace

SoundOutput::SoundOutput(PcmPull pull, QObject* parent) : QObject(parent) {
    const QAudioDevice device = DefaultOutputDevice();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    source_ = std::make_unique<PulledSource>(std::move(pull), muted_);
    sink_ = new QAudioSink(device, format, this);
    // About 50 ms of sound ahead of the speaker: short enough that Say It is heard at once.
    sink_->setBufferSize(SampleRate / 20 * static_cast<int>(sizeof(std::int16_t)));
    sink_->start(source_.get());
    if (sink_->error() != QAudio::NoError) {
        delete sink_;
        sink_ = nullptr;
    }
}

SoundOutput::~SoundOutput() {
    if (sink_)
        sink_->stop();
}

bool SoundOutput::Available() const {
    return sink_ != nullptr;
}

void SoundOutput::SetMuted(bool muted) {
    muted_ = muted;
}

bool SoundOutput::Muted() const {
    return muted_;
}

long long SoundOutput::BufferBytes() const {
    return sink_ ? sink_->bufferSize() : 0;
}
