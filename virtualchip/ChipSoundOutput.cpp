// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualchip/ChipSoundOutput.h"

#include "sound/PcmQueue.h"
#include "sound/SoundOutputLibrary.h"
#include "virtualchip/ChipSoundPlayer.h"
#include "virtualchip/VirtualChip.h"

namespace {

// The queue holds at most this much: a second beyond what the player keeps ahead, so with no
// device taking it (or a stalled one) what plays next is never far behind.
constexpr std::size_t QueueCapacity = PcmSampleRate;

} // namespace

ChipSoundOutput::ChipSoundOutput(VirtualChip& chip, bool soundOn) : chip_(chip) {
    if (!soundOn)
        return;
    queue_ = std::make_shared<PcmQueue>(QueueCapacity);
    output_ = OpenSoundOutput(
        [queue = queue_](std::int16_t* out, std::size_t count) { return queue->Pop(out, count); });
    if (SoundOutputDevice* device = output_.get())
        queue_->SetListeners([device] { device->Wake(); }, [device] { device->Flush(); });
    chip_.AttachSound(queue_);
}

ChipSoundOutput::~ChipSoundOutput() {
    if (!queue_)
        return;
    chip_.AttachSound(nullptr);
    queue_->SetListeners({}, {});
}

bool ChipSoundOutput::Available() const {
    return output_ && output_->Available();
}

void ChipSoundOutput::SetMuted(bool muted) {
    if (output_)
        output_->SetMuted(muted);
}

bool ChipSoundOutput::Drained() const {
    const std::shared_ptr<ChipSoundPlayer> sound = chip_.Sound();
    if (!sound)
        return true;
    if (!sound->Silent())
        return false;
    // Without a device nobody takes from the queue: made is all there is.
    return !Available() || (queue_->Size() == 0 && output_->PendingSamples() == 0);
}

long long ChipSoundOutput::PlayedSamples() const {
    return output_ ? output_->PlayedSamples() : 0;
}

bool ChipSoundOutput::ServerGone() const {
    return output_ && output_->ServerGone();
}

std::string ChipSoundOutput::OutputName() const {
    return Available() ? output_->Name() : std::string();
}

long long ChipSoundOutput::BufferBytes() const {
    return output_ ? output_->BufferBytes() : 0;
}

PcmSamples ChipSoundOutput::Recording() const {
    const std::shared_ptr<ChipSoundPlayer> sound = chip_.Sound();
    return sound ? sound->Recording() : PcmSamples{};
}

void ChipSoundOutput::ClearRecording() {
    if (const std::shared_ptr<ChipSoundPlayer> sound = chip_.Sound())
        sound->ClearRecording();
}
