// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundOutput.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int SampleRate = PcmSampleRate;
constexpr long long BytesPerSample = sizeof(std::int16_t);

static_assert(SoundOutput::BufferWantedBytes == SampleRate / 10 * BytesPerSample);

// How often the feed hands the stream what it has room for while something plays: the
// silence after a sound is written by this clock, and the played position read.
constexpr pa_usec_t FeedMicroseconds = 5000;

// With nothing to play the stream is given silence, at first only enough to keep this much in
// it (the sound that comes next, mostly within milliseconds, is then not held up behind
// silence), and once nothing has come for QuietAfter, the whole buffer: that pushes the end of
// a sound out past what the server holds back before it plays. QuietAfter is a time, not an
// amount of silence written: a stream the server has run dry (the program held up on a loaded
// machine) plays again only once it holds the server's start amount, which may be more than
// KeptAhead, and until then it takes nothing more.
constexpr long long KeptAhead = SampleRate / 50; // 20 ms
constexpr auto QuietAfter = std::chrono::milliseconds(40);
// After this much silence the stream is closed until there is sound again.
constexpr long long SilenceBeforeRest = SampleRate;

// A server looked for and not found (none there, or no sink on it) is looked for again at a
// later sound, no sooner than this.
constexpr auto LookAgainAfter = std::chrono::seconds(1);
// How long the first look, when the output is made, may hold up its maker: a local server
// answers within milliseconds, and none fails at once; a server that does not answer is
// waited for from libpulse's thread.
constexpr auto FirstLookPatience = std::chrono::seconds(1);

pa_mainloop_api* Api(pa_threaded_mainloop* loop) {
    return pa_threaded_mainloop_get_api(loop);
}

void Forget(pa_operation* operation) {
    if (operation)
        pa_operation_unref(operation);
}

} // namespace

SoundOutput::SoundOutput(PcmPull pull) : pull_(std::move(pull)) {
    loop_ = pa_threaded_mainloop_new();
    wakeFile_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (!loop_ || wakeFile_ < 0) {
        if (loop_)
            pa_threaded_mainloop_free(std::exchange(loop_, nullptr));
        return;
    }
    pa_mainloop_api* api = Api(loop_);
    // Wake and Flush come from any thread, some of them holding the lock of the queue this
    // output pulls from: they only write to a file that libpulse's thread watches, and never
    // take libpulse's lock.
    wakeEvent_ = api->io_new(
        api, wakeFile_, PA_IO_EVENT_INPUT,
        [](pa_mainloop_api*, pa_io_event*, int file, pa_io_event_flags_t, void* output) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = read(file, &count, sizeof count);
            static_cast<SoundOutput*>(output)->OnSignalled();
        },
        this);
    // Streams and connections are given up from here, never inside their own callbacks.
    tidyEvent_ = api->defer_new(
        api,
        [](pa_mainloop_api*, pa_defer_event*, void* output) {
            static_cast<SoundOutput*>(output)->Tidy();
        },
        this);
    api->defer_enable(tidyEvent_, 0);
    feedTimer_ = api->time_new(
        api, nullptr,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* output) {
            static_cast<SoundOutput*>(output)->OnFeedTimer();
        },
        this);
    lookAgainTimer_ = api->time_new(
        api, nullptr,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* output) {
            static_cast<SoundOutput*>(output)->LookAgain();
        },
        this);
    pa_threaded_mainloop_set_name(loop_, "tellomat-sound");
    if (pa_threaded_mainloop_start(loop_) < 0) {
        pa_threaded_mainloop_free(std::exchange(loop_, nullptr));
        return;
    }
    pa_threaded_mainloop_lock(loop_);
    Connect();
    pa_threaded_mainloop_unlock(loop_);
    // Available() and Name() tell the truth from the start where the server answers at once.
    std::unique_lock lock(sharedMutex_);
    settledChanged_.wait_for(lock, FirstLookPatience, [this] { return shared_.settled; });
}

SoundOutput::~SoundOutput() {
    if (!loop_) {
        if (wakeFile_ >= 0)
            close(wakeFile_);
        return;
    }
    pa_threaded_mainloop_lock(loop_);
    GiveUpStream();
    GiveUpContext();
    Tidy();
    pa_mainloop_api* api = Api(loop_);
    api->io_free(wakeEvent_);
    api->defer_free(tidyEvent_);
    api->time_free(feedTimer_);
    api->time_free(lookAgainTimer_);
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
    close(wakeFile_);
}

bool SoundOutput::Available() const {
    const std::lock_guard lock(sharedMutex_);
    return shared_.available;
}

void SoundOutput::SetMuted(bool muted) {
    muted_ = muted;
}

bool SoundOutput::Muted() const {
    return muted_;
}

long long SoundOutput::BufferBytes() const {
    const std::lock_guard lock(sharedMutex_);
    return shared_.available ? shared_.bufferBytes : 0;
}

std::string SoundOutput::Name() const {
    const std::lock_guard lock(sharedMutex_);
    return shared_.available ? shared_.name : std::string();
}

bool SoundOutput::ServerGone() const {
    const std::lock_guard lock(sharedMutex_);
    return shared_.serverGone;
}

long long SoundOutput::PendingSamples() const {
    const std::lock_guard lock(sharedMutex_);
    // Samples taken from the queue and not yet counted are pending: a caller that sees the
    // queue empty must not see the sound played.
    const long long pending = std::max<long long>(0, shared_.soundEnd - shared_.played);
    return shared_.soundInHand ? std::max<long long>(pending, 1) : pending;
}

long long SoundOutput::PlayedSamples() const {
    const std::lock_guard lock(sharedMutex_);
    return shared_.played - shared_.dropped;
}

void SoundOutput::Wake() {
    if (!loop_)
        return;
    wakeWanted_ = true;
    Signal();
}

void SoundOutput::Flush() {
    if (!loop_)
        return;
    flushWanted_ = true;
    Signal();
}

void SoundOutput::Signal() {
    // Once until libpulse's thread has looked, however many come meanwhile.
    if (signalled_.exchange(true))
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFile_, &one, sizeof one);
}

void SoundOutput::OnSignalled() {
    signalled_ = false;
    if (flushWanted_.exchange(false))
        DropHeld();
    if (!wakeWanted_.exchange(false))
        return;
    if (stream_) {
        // A stream being opened is fed once it is ready.
        Feed();
        return;
    }
    soundWaiting_ = true;
    wokenSinceLook_ = true;
    bool available = false;
    {
        const std::lock_guard lock(sharedMutex_);
        available = shared_.available;
    }
    if (contextReady_ && available) {
        OpenStream();
        return;
    }
    if ((context_ && !contextReady_) || lookingForSink_)
        return; // the stream is opened once the server has answered
    const auto now = Clock::now();
    if (!lookedAt_ || now - *lookedAt_ >= LookAgainAfter) {
        LookAgain();
        return;
    }
    // Too soon after the last look: once that second is over, looked for again if sound came.
    const auto wait =
        std::chrono::duration_cast<std::chrono::microseconds>(LookAgainAfter - (now - *lookedAt_));
    timeval at{};
    pa_gettimeofday(&at);
    pa_timeval_add(&at, static_cast<pa_usec_t>(wait.count()));
    Api(loop_)->time_restart(lookAgainTimer_, &at);
}

void SoundOutput::LookAgain() {
    Api(loop_)->time_restart(lookAgainTimer_, nullptr);
    if (!std::exchange(wokenSinceLook_, false) && lookedAt_)
        return;
    if (!context_)
        Connect();
    else if (contextReady_ && !lookingForSink_)
        LookForSink();
}

void SoundOutput::Connect() {
    lookedAt_ = Clock::now();
    wokenSinceLook_ = false;
    context_ = pa_context_new(Api(loop_), "Tellomat");
    if (!context_) {
        LoseServer();
        return;
    }
    pa_context_set_state_callback(
        context_,
        [](pa_context*, void* output) { static_cast<SoundOutput*>(output)->OnContextState(); },
        this);
    // Without NOFAIL: it waits for a server only where D-Bus tells of one, and not at all for
    // the server named in PULSE_SERVER; a server not there is looked for again at a later
    // sound instead. No server is started for the program.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        LoseServer();
}

void SoundOutput::OnContextState() {
    switch (pa_context_get_state(context_)) {
    case PA_CONTEXT_READY:
        contextReady_ = true;
        LookForSink();
        return;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        LoseServer();
        return;
    default:
        return;
    }
}

void SoundOutput::LookForSink() {
    lookedAt_ = Clock::now();
    wokenSinceLook_ = false;
    lookingForSink_ = true;
    Forget(pa_context_get_server_info(
        context_,
        [](pa_context* context, const pa_server_info* info, void* output) {
            auto* self = static_cast<SoundOutput*>(output);
            if (!info || !info->default_sink_name) {
                self->OnSink(nullptr);
                return;
            }
            Forget(pa_context_get_sink_info_by_name(
                context, info->default_sink_name,
                [](pa_context*, const pa_sink_info* sink, int end, void* output) {
                    if (end == 0)
                        static_cast<SoundOutput*>(output)->OnSink(sink ? sink->description
                                                                       : nullptr);
                    else if (end < 0)
                        static_cast<SoundOutput*>(output)->OnSink(nullptr);
                },
                self));
        },
        this));
}

void SoundOutput::OnSink(const char* description) {
    lookingForSink_ = false;
    {
        const std::lock_guard lock(sharedMutex_);
        shared_.settled = true;
        if (description) {
            shared_.available = true;
            shared_.serverGone = false;
            shared_.name = description;
        }
    }
    settledChanged_.notify_all();
    if (description && soundWaiting_ && !stream_)
        OpenStream();
}

void SoundOutput::LoseServer() {
    const bool wasReady = contextReady_;
    contextReady_ = false;
    lookingForSink_ = false;
    GiveUpStream();
    GiveUpContext();
    {
        const std::lock_guard lock(sharedMutex_);
        // What it held is lost with it; nobody waits for it any more.
        shared_.dropped += shared_.written - shared_.played;
        shared_.played = shared_.written;
        shared_.soundEnd = shared_.written;
        shared_.settled = true;
        shared_.available = false;
        if (wasReady)
            shared_.serverGone = true;
    }
    settledChanged_.notify_all();
    soundWaiting_ = false;
}

void SoundOutput::OpenStream() {
    soundWaiting_ = false;
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, SampleRate, 1};
    stream_ = pa_stream_new(context_, "Quelvox chip", &sampleFormat, nullptr);
    if (!stream_)
        return;
    pa_stream_set_state_callback(
        stream_,
        [](pa_stream* stream, void* output) {
            auto* self = static_cast<SoundOutput*>(output);
            switch (pa_stream_get_state(stream)) {
            case PA_STREAM_READY:
                self->OnStreamReady();
                return;
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED:
                self->LoseStream();
                return;
            default:
                return;
            }
        },
        this);
    pa_stream_set_write_callback(
        stream_,
        [](pa_stream*, size_t, void* output) { static_cast<SoundOutput*>(output)->Feed(); }, this);
    // The sink it plays on is named again when the server moves it to another.
    pa_stream_set_moved_callback(
        stream_,
        [](pa_stream*, void* output) { static_cast<SoundOutput*>(output)->OnStreamReady(); }, this);
    {
        const std::lock_guard lock(sharedMutex_);
        streamStart_ = shared_.written;
    }
    silenceWritten_ = 0;
    quietSince_.reset();
    // The server splits the latency asked for between the stream's buffer and its sink, and
    // starts the stream once it holds its start amount (the default, the stream's length).
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = BufferWantedBytes;
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0)
        LoseStream();
}

void SoundOutput::OnStreamReady() {
    streamReady_ = true;
    if (const pa_buffer_attr* granted = pa_stream_get_buffer_attr(stream_)) {
        streamBuffer_ = std::max<long long>(granted->tlength / BytesPerSample, 1);
        const std::lock_guard lock(sharedMutex_);
        shared_.bufferBytes = streamBuffer_ * BytesPerSample;
    }
    chunk_.resize(static_cast<std::size_t>(streamBuffer_));
    if (const char* sink = pa_stream_get_device_name(stream_))
        Forget(pa_context_get_sink_info_by_name(
            context_, sink,
            [](pa_context*, const pa_sink_info* info, int end, void* output) {
                if (end != 0 || !info || !info->description)
                    return;
                auto* self = static_cast<SoundOutput*>(output);
                const std::lock_guard lock(self->sharedMutex_);
                self->shared_.name = info->description;
            },
            this));
    Feed();
    OnFeedTimer();
}

void SoundOutput::LoseStream() {
    if (!stream_)
        return;
    // The server took the stream away (its sink went): what it held is lost, and the next
    // sound opens another.
    UpdatePlayed();
    {
        const std::lock_guard lock(sharedMutex_);
        shared_.dropped += shared_.written - shared_.played;
        shared_.played = shared_.written;
        shared_.soundEnd = shared_.written;
    }
    GiveUpStream();
}

void SoundOutput::OnFeedTimer() {
    if (!stream_ || !streamReady_) {
        Api(loop_)->time_restart(feedTimer_, nullptr);
        return;
    }
    Feed();
    if (stream_)
        pa_context_rttime_restart(context_, feedTimer_, pa_rtclock_now() + FeedMicroseconds);
}

long long SoundOutput::Pending() {
    const std::lock_guard lock(sharedMutex_);
    return std::max<long long>(0, shared_.soundEnd - shared_.played);
}

void SoundOutput::Feed() {
    if (!stream_ || !streamReady_)
        return;
    UpdatePlayed();
    const std::size_t writable = pa_stream_writable_size(stream_);
    if (writable == static_cast<std::size_t>(-1))
        return;
    long long room = static_cast<long long>(writable) / BytesPerSample;
    while (room > 0) {
        const auto wanted = static_cast<std::size_t>(std::min<long long>(room, streamBuffer_));
        if (chunk_.size() < wanted)
            chunk_.resize(wanted);
        {
            const std::lock_guard lock(sharedMutex_);
            shared_.soundInHand = true;
        }
        std::size_t count = pull_(chunk_.data(), wanted);
        const bool sound = count > 0;
        if (sound) {
            if (muted_)
                std::fill_n(chunk_.begin(), count, std::int16_t{0});
            silenceWritten_ = 0;
            quietSince_.reset();
        } else {
            {
                const std::lock_guard lock(sharedMutex_);
                shared_.soundInHand = false;
            }
            if (silenceWritten_ >= SilenceBeforeRest && Pending() == 0) {
                Rest();
                return;
            }
            const auto now = Clock::now();
            if (!quietSince_)
                quietSince_ = now;
            const long long held = std::max<long long>(0, streamBuffer_ - room);
            const long long silence =
                now - *quietSince_ < QuietAfter ? std::max<long long>(0, KeptAhead - held) : room;
            count = static_cast<std::size_t>(std::min<long long>(silence, room));
            if (count == 0)
                return;
            std::fill_n(chunk_.begin(), count, std::int16_t{0});
            silenceWritten_ += static_cast<long long>(count);
        }
        const bool taken = pa_stream_write(stream_, chunk_.data(),
                                           count * static_cast<std::size_t>(BytesPerSample),
                                           nullptr, 0, PA_SEEK_RELATIVE) == 0;
        {
            const std::lock_guard lock(sharedMutex_);
            shared_.soundInHand = false;
            // A stream that takes nothing more fails, and its failure comes through its state.
            if (taken) {
                shared_.written += static_cast<long long>(count);
                if (sound)
                    shared_.soundEnd = shared_.written;
            }
        }
        if (!taken)
            return;
        room -= static_cast<long long>(count);
    }
}

void SoundOutput::UpdatePlayed() {
    if (!stream_ || !streamReady_)
        return;
    // The stream's time is what the sink has played of it (interpolated between the server's
    // timing reports), which is where its sound has been heard.
    pa_usec_t time = 0;
    if (pa_stream_get_time(stream_, &time) != 0)
        return;
    const auto inStream = static_cast<long long>(time * SampleRate / PA_USEC_PER_SEC);
    const std::lock_guard lock(sharedMutex_);
    shared_.played = std::clamp(streamStart_ + inStream, shared_.played, shared_.written);
}

void SoundOutput::Rest() {
    // Only silence is left in the stream.
    {
        const std::lock_guard lock(sharedMutex_);
        shared_.played = shared_.written;
    }
    GiveUpStream();
}

void SoundOutput::DropHeld() {
    if (!stream_)
        return;
    // Flushing drops what the server holds at once; the next sound opens a new stream.
    if (streamReady_)
        Forget(pa_stream_flush(stream_, nullptr, nullptr));
    UpdatePlayed();
    {
        const std::lock_guard lock(sharedMutex_);
        shared_.dropped += shared_.written - shared_.played;
        shared_.soundEnd = std::min(shared_.soundEnd, shared_.played);
        shared_.played = shared_.written;
    }
    soundWaiting_ = false;
    GiveUpStream();
}

void SoundOutput::GiveUpStream() {
    Api(loop_)->time_restart(feedTimer_, nullptr);
    streamReady_ = false;
    if (!stream_)
        return;
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_moved_callback(stream_, nullptr, nullptr);
    spentStreams_.push_back(std::exchange(stream_, nullptr));
    Api(loop_)->defer_enable(tidyEvent_, 1);
}

void SoundOutput::GiveUpContext() {
    if (!context_)
        return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    spentContexts_.push_back(std::exchange(context_, nullptr));
    Api(loop_)->defer_enable(tidyEvent_, 1);
}

void SoundOutput::Tidy() {
    Api(loop_)->defer_enable(tidyEvent_, 0);
    for (pa_stream* stream : std::exchange(spentStreams_, {})) {
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
            pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
    for (pa_context* context : std::exchange(spentContexts_, {})) {
        if (PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
            pa_context_disconnect(context);
        pa_context_unref(context);
    }
}
