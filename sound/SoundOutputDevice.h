// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Takes up to `count` samples into `out` and says how many it took: where a sound output gets
// what it plays. The output calls it on a thread of its own, while the program's other threads
// run: what it takes from must be safe for that (a PcmQueue is).
using PcmPull = std::function<std::size_t(std::int16_t* out, std::size_t count)>;

// The PC's default sound output playing 16-bit mono samples at 22,050 a second, as the
// program sees it: the sound module (sound/SoundOutputModule.cpp) makes it, and
// OpenSoundOutput (sound/SoundOutputLibrary.h) hands it over. Where there is no output
// device it plays nothing and says so through Available(). Muted, it still takes the samples,
// so unmuting does not replay the past.
//
// It takes samples only while there are some to play, and a second of silence after them; then
// it rests until Wake(), so an idle program is not woken by the sound server.
class SoundOutputDevice {
  public:
    virtual ~SoundOutputDevice() = default;

    [[nodiscard]] virtual bool Available() const = 0;
    virtual void SetMuted(bool muted) = 0;
    [[nodiscard]] virtual bool Muted() const = 0;
    // The output device's buffer, in bytes, as the sound server granted it (0 without one).
    [[nodiscard]] virtual long long BufferBytes() const = 0;
    // What the output plays on, for the user ("Null Output"); empty without one.
    [[nodiscard]] virtual std::string Name() const = 0;
    // The sound server went away while the output played on it (it is looked for again at
    // the next sound).
    [[nodiscard]] virtual bool ServerGone() const = 0;

    // From any thread: there are samples to pull.
    virtual void Wake() = 0;
    // From any thread: what the device still holds is dropped, so that a stop is heard at once.
    virtual void Flush() = 0;

    // Samples of sound handed to the device and not yet played (the silence after them does
    // not count), and how many samples the device has played since it was made: a caller that
    // waits for the end of a sound sees whether the device still takes samples.
    [[nodiscard]] virtual long long PendingSamples() const = 0;
    [[nodiscard]] virtual long long PlayedSamples() const = 0;
};

// The one call the sound module offers, under this name: a new output pulling its samples
// through `pull` (the caller owns it).
using OpenSoundOutputCall = SoundOutputDevice* (*)(PcmPull pull);
inline constexpr const char* OpenSoundOutputName = "TellomatOpenSoundOutput";
