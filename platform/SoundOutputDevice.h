#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Takes up to `count` samples into `out` and says how many it took: where a sound output gets
// what it plays.
using PcmPull = std::function<std::size_t(std::int16_t* out, std::size_t count)>;

// The PC's default sound output playing 16-bit mono samples at 22,050 a second, as the
// program sees it: the sound module (platform/SoundOutputModule.cpp) makes it, and
// OpenSoundOutput (platform/SoundOutputLibrary.h) hands it over. Where there is no output
// device it plays nothing and says so through Available(). Muted, it still takes the samples,
// so unmuting does not replay the past.
class SoundOutputDevice {
  public:
    virtual ~SoundOutputDevice() = default;

    [[nodiscard]] virtual bool Available() const = 0;
    virtual void SetMuted(bool muted) = 0;
    [[nodiscard]] virtual bool Muted() const = 0;
    // The output device's buffer, in bytes (0 without a device).
    [[nodiscard]] virtual long long BufferBytes() const = 0;
};

// The one call the sound module offers, under this name: a new output pulling its samples
// through `pull` (the caller owns it), made on the thread that runs the Qt event loop.
using OpenSoundOutputCall = SoundOutputDevice* (*)(PcmPull pull);
inline constexpr const char* OpenSoundOutputName = "TellomatOpenSoundOutput";
