// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipsound/SoundPcm.h"

#include <memory>
#include <string>

class PcmQueue;
class SoundOutputDevice;
class VirtualChip;

// The virtual chip heard on the PC: the queue its sound is made into and the default sound
// output playing it, attached for as long as this object lives. With `soundOn` false (sound
// off for the run) nothing is attached: the chip plays in silence and makes no samples. With
// no output device the sound is still made (and recorded for Save WAV), and nothing else
// changes; so too where the sound module cannot be loaded. The module is loaded by the first
// of these made with sound on, not at start-up. Make it on the thread that runs the event
// loop, right after the chip is made:
//
//     ChipSoundOutput sound(chip, !noSound);
class ChipSoundOutput {
  public:
    ChipSoundOutput(VirtualChip& chip, bool soundOn);
    ~ChipSoundOutput();
    ChipSoundOutput(const ChipSoundOutput&) = delete;
    ChipSoundOutput& operator=(const ChipSoundOutput&) = delete;

    // The chip's sound is being made (sound is on for the run).
    [[nodiscard]] bool SoundOn() const { return queue_ != nullptr; }
    // A device plays it.
    [[nodiscard]] bool Available() const;
    void SetMuted(bool muted);

    // Everything the chip played has been made and played by the device (or, without one,
    // made).
    [[nodiscard]] bool Drained() const;
    // How many samples the device has played so far: one that stops taking them stops this.
    [[nodiscard]] long long PlayedSamples() const;
    // What the device plays on ("Null Output"); empty without one.
    [[nodiscard]] std::string OutputName() const;
    // The sound server went away under the device (a later one is used from the next sound).
    [[nodiscard]] bool ServerGone() const;
    // The device's buffer in bytes (0 without a device).
    [[nodiscard]] long long BufferBytes() const;

    // What the chip played since the last stop or ClearRecording (the last ten minutes).
    [[nodiscard]] PcmSamples Recording() const;
    void ClearRecording();

  private:
    VirtualChip& chip_;
    std::shared_ptr<PcmQueue> queue_;
    std::unique_ptr<SoundOutputDevice> output_;
};
