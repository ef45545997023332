// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

namespace {

constexpr int SampleRate = PcmSampleRate;
constexpr long long BytesPerSample = sizeof(std::int16_t);

static_assert(SoundOutput::BufferWantedBytes == SampleRate / 10 * BytesPerSample);

// How often the feed hands the device what it has room for while something plays.
constexpr int FeedMilliseconds = 5;

// With nothing to play the device is given silence, at first only enough to keep this much in
// it (the sound that comes next, mostly within milliseconds, is then not held up behind
// silence), and once nothing has come for QuietAfter, the whole buffer: that pushes the end of
// a sound out past what the server holds back before it plays. QuietAfter is a time, not an
// amount of silence written: a stream the server has run dry (the program held up on a loaded
// machine) plays again only once it holds the server's start amount, which may be more than
// KeptAhead, and until then it takes nothing more.
constexpr long long KeptAhead = SampleRate / 50; // 20 ms
constexpr auto QuietAfter = std::chrono::milliseconds(40);
// After this much silence the device rests until there is sound again.
constexpr long long SilenceBeforeRest = SampleRate;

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

SoundOutput::SoundOutput(PcmPull pull, QObject* parent) : QObject(parent), pull_(std::move(pull)) {
    feed_.setTimerType(Qt::PreciseTimer);
    feed_.setInterval(FeedMilliseconds);
    connect(&feed_, &QTimer::timeout, this, &SoundOutput::Feed);
    FindDevice();
    // The first sound looks again at once.
    lookedForDevice_.reset();
}

void SoundOutput::FindDevice() {
    // The sound server lists its outputs a moment after Qt has connected to it, and may be
    // started after the program: one not found now is looked for again when there is sound
    // to play, once a second at most.
    const auto now = std::chrono::steady_clock::now();
    if (lookedForDevice_ && now - *lookedForDevice_ < std::chrono::seconds(1))
        return;
    lookedForDevice_ = now;
    device_ = DefaultOutputDevice();
    if (device_.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device_.isFormatSupported(format))
        return;
    sink_ = new QAudioSink(device_, format, this);
    sink_->setBufferSize(SoundOutput::BufferWantedBytes);
    // The sink tells of a failed server from inside its own calls: it is given up afterwards,
    // from the event loop.
    connect(
        sink_, &QAudioSink::stateChanged, this,
        [this] {
            if (!closing_ && sink_ && sink_->error() == QAudio::FatalError)
                LoseServer();
        },
        Qt::QueuedConnection);
    Open();
    if (!io_) {
        // Made and given up later, from the event loop: taking a sink down lets Qt's events
        // run, which must not happen inside the handler that made this output.
        sink_->deleteLater();
        sink_ = nullptr;
        return;
    }
    serverGone_ = false;
    Rest();
}

SoundOutput::~SoundOutput() {
    // Taking the sink down lets Qt's events run (Qt 6.4), among them calls queued for this
    // output: they find it closing and do nothing, and the sink tells it nothing more.
    closing_ = true;
    feed_.stop();
    if (!sink_)
        return;
    sink_->disconnect(this);
    sink_->stop();
    delete std::exchange(sink_, nullptr);
}

void SoundOutput::Open() {
    io_ = sink_->start();
    if (sink_->error() != QAudio::NoError)
        io_ = nullptr;
    if (!io_)
        return;
    bufferSamples_ = std::max<long long>(sink_->bufferSize() / BytesPerSample, 1);
    streamStart_ = written_;
    chunk_.assign(static_cast<std::size_t>(bufferSamples_), 0);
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
    return sink_ ? bufferSamples_ * BytesPerSample : 0;
}

std::string SoundOutput::Name() const {
    return sink_ ? device_.description().toStdString() : std::string();
}

void SoundOutput::Wake() {
    // Once per turn of the event loop, however many pushes come meanwhile.
    if (wakePosted_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            wakePosted_ = false;
            if (closing_)
                return;
            if (!sink_)
                FindDevice();
            if (!sink_)
                return;
            if (resting_) {
                Open();
                resting_ = false;
                silenceWritten_ = 0;
                quietSince_.reset();
            }
            if (!io_)
                return;
            Feed();
            feed_.start();
        },
        Qt::QueuedConnection);
}

void SoundOutput::Flush() {
    QMetaObject::invokeMethod(
        this, [this] { DropHeld(); }, Qt::QueuedConnection);
}

void SoundOutput::DropHeld() {
    if (closing_ || !sink_ || resting_)
        return;
    // Closing the server's stream drops what it holds; the next sound opens a new one.
    const long long played = PlayedPosition();
    dropped_ += written_ - played;
    soundEnd_ = std::min(soundEnd_, played);
    Rest();
}

void SoundOutput::LoseServer() {
    feed_.stop();
    // What it held is lost with it; nobody waits for it any more.
    dropped_ += written_ - PlayedPosition();
    soundEnd_ = written_;
    io_ = nullptr;
    resting_ = true;
    serverGone_ = true;
    // Taken down from the event loop: a sink's end lets Qt's events run, which must not
    // happen inside the signal that told of the failure.
    QAudioSink* gone = sink_;
    sink_ = nullptr;
    gone->disconnect(this);
    gone->setParent(nullptr);
    QTimer::singleShot(0, gone, [gone] { delete gone; });
    lookedForDevice_ = std::chrono::steady_clock::now();
}

void SoundOutput::Rest() {
    feed_.stop();
    if (sink_ && io_)
        sink_->stop();
    io_ = nullptr;
    resting_ = true;
}

long long SoundOutput::HeldSamples() const {
    if (!sink_ || !io_)
        return 0;
    const long long free = sink_->bytesFree() / BytesPerSample;
    return std::clamp<long long>(bufferSamples_ - free, 0, bufferSamples_);
}

long long SoundOutput::PlayedPosition() const {
    if (!sink_ || !io_)
        return written_;
    // What the server has read of the stream, less what its sink may still hold: the server
    // splits the latency asked for between the stream's buffer and the sink, so that is at
    // most another buffer.
    return std::max<long long>(streamStart_, written_ - HeldSamples() - bufferSamples_);
}

long long SoundOutput::PlayedSamples() const {
    return PlayedPosition() - dropped_;
}

long long SoundOutput::PendingSamples() const {
    return std::max<long long>(0, soundEnd_ - PlayedPosition());
}

void SoundOutput::Feed() {
    if (!sink_ || !io_)
        return;
    long long room = sink_->bytesFree() / BytesPerSample;
    while (room > 0) {
        const auto wanted = static_cast<std::size_t>(std::min<long long>(room, bufferSamples_));
        std::size_t count = pull_(chunk_.data(), wanted);
        if (count > 0) {
            if (muted_)
                std::fill_n(chunk_.begin(), count, std::int16_t{0});
            silenceWritten_ = 0;
            quietSince_.reset();
        } else {
            if (silenceWritten_ >= SilenceBeforeRest && PendingSamples() == 0) {
                Rest();
                return;
            }
            const auto now = std::chrono::steady_clock::now();
            if (!quietSince_)
                quietSince_ = now;
            const long long held = HeldSamples();
            const long long silence =
                now - *quietSince_ < QuietAfter ? std::max<long long>(0, KeptAhead - held) : room;
            count = static_cast<std::size_t>(std::min<long long>(silence, room));
            if (count == 0)
                return;
            std::fill_n(chunk_.begin(), count, std::int16_t{0});
            silenceWritten_ += static_cast<long long>(count);
        }
        const qint64 bytes = static_cast<qint64>(count) * BytesPerSample;
        const qint64 taken = io_->write(reinterpret_cast<const char*>(chunk_.data()), bytes);
        if (taken <= 0) {
            if (sink_->error() == QAudio::FatalError || sink_->error() == QAudio::IOError)
                LoseServer();
            return;
        }
        const long long samples = taken / BytesPerSample;
        written_ += samples;
        if (silenceWritten_ == 0)
            soundEnd_ = written_;
        room -= samples;
    }
}
