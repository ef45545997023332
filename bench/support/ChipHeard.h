// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/support/VirtualChipSend.h"
#include "chipfacts/LineRates.h"
#include "chipmodel/PacedFeed.h"
#include "chipsound/ChipSoundStream.h"
#include "speech/SpeechEngine.h"
#include "tests/support/SoundServer.h"
#include "virtualchip/ChipSoundOutput.h"
#include "virtualchip/VirtualChip.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

// The virtual chip heard through a private sound server, as the program plays it: the main
// window's link on the virtual chip, the chip's sound played by the program's own sound output
// (ChipSoundOutput, made when the chip is made, as the windows and `say` make it), and a
// recording of the server's null sink to see what reached it.

// The private server, pointed at before Qt Multimedia is first used; false (and why, said)
// when there is none.
inline bool UsePrivateSoundServer() {
    SoundServer& server = SoundServer::Shared();
    if (!server.Running()) {
        std::printf("No sound server: %s\n", server.Failure().c_str());
        return false;
    }
    server.UseInThisProcess();
    std::printf("Sound server: a private PulseAudio server with a null sink (%s), heard at "
                "the sink's monitor\n",
                server.Address().c_str());
    return true;
}

struct ChipWithSound {
    explicit ChipWithSound(Dialogs& dialogs) : line(dialogs) {
        line.port->SetChipMade([this](VirtualChip& chip) {
            chip.NoteTakeTimes(true);
            sound = std::make_unique<ChipSoundOutput>(chip, true);
        });
    }
    ~ChipWithSound() {
        // Before the chip it plays goes.
        sound.reset();
        line.port->SetChipMade({});
    }
    ChipWithSound(const ChipWithSound&) = delete;
    ChipWithSound& operator=(const ChipWithSound&) = delete;

    // Opens the port, so that the chip and its sound output are made (and the output rests)
    // before anything is timed; false when the output found no device.
    bool Open() {
        line.link.SendToChip("", true);
        using namespace std::chrono_literals;
        return RunEventsUntil([this] { return sound && sound->Available(); }, 5s);
    }

    // The send has ended, the chip is silent and the output has played all it was given.
    [[nodiscard]] bool Played() {
        VirtualChip* chip = line.port->Chip();
        return chip && sound && !line.link.Sending() &&
               chip->Look().Playing.What == ChipPlayState::Doing::Silent &&
               chip->UnreadAtMaster() == 0 && sound->Drained();
    }

    LinkOnVirtualChip line;
    std::unique_ptr<ChipSoundOutput> sound;
};

// What `tellomat wav` makes of the bytes: the virtual chip's sound, as the sink should hear it.
inline std::vector<std::int16_t> MadeOf(const std::string& bytes) {
    using namespace std::chrono_literals;
    const std::vector<ChipActivity> played = PlayedOnFreshChip(bytes, DefaultBaudRate, 24h);
    ChipSoundStream stream(SpeechEngine::Shared());
    stream.Take(played);
    return stream.RenderAll();
}

// The first sample heard: the first no more than 40 dB below the loudest (at a hundredth of
// its amplitude or more); nothing in silence.
inline std::optional<std::size_t> FirstAudible(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (const std::int16_t sample : samples)
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    if (loudest == 0)
        return std::nullopt;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::abs(static_cast<int>(samples[i])) * 100 >= loudest)
            return i;
    return std::nullopt;
}
