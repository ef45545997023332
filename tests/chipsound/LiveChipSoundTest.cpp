// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/LineRates.h"
#include "chipmodel/ChipModel.h"
#include "chipmodel/PacedFeed.h"
#include "chipsound/ChipSoundStream.h"
#include "chipsound/SpeechContextWait.h"
#include "codes/CodeText.h"
#include "codes/SpeechLengths.h"
#include "phrase/VoiceSettings.h"
#include "speech/SpeechEngine.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int BaudRate = 9600;

// What the live chip's sound makes of the bytes, and whether its output ever ran dry.
struct LiveSound {
    PcmSamples made;
    int starved = 0; // times the output found nothing to play while sound was still to come
};

// The bytes sent to a fresh chip on a flow-controlled line as the virtual chip takes them, its
// sound made while they arrive as the chip's sound player makes it: what the model did handed
// over at every byte, what it would play next foreseen when a sound starts and every 10 ms
// while bytes come, samples made a lead ahead of the chip's time unless a speech group waits
// for its sounds. The output plays what was made from the first sample on, one sample a
// sample's time.
LiveSound MadeLive(const std::string& bytes, ChipDuration idleBefore) {
    constexpr ChipDuration Lead = 100ms;
    constexpr ChipDuration ForesightInterval = 10ms;
    const auto characterTime = std::chrono::duration_cast<ChipDuration>(CharacterTime(BaudRate));
    ChipModel chip;
    ChipSoundStream stream(SpeechEngine::Shared());
    LiveSound live;
    std::optional<ChipDuration> playingSince;
    std::size_t played = 0;
    ChipDuration foreseenAt{};
    ChipDuration lastHeard{};
    bool heardSinceForeseen = false;
    std::size_t next = 0;

    const auto step = [&] {
        const ChipDuration now = chip.Now();
        const std::vector<ChipActivity> done = chip.TakeActivity();
        stream.Take(done);
        const bool started = std::any_of(done.begin(), done.end(),
                                         [](const ChipActivity& a) { return IsPlayed(a.What); });
        if (started || (heardSinceForeseen && now - foreseenAt >= ForesightInterval)) {
            ChipModel ahead = chip;
            ahead.Advance(SoundForesight);
            stream.Foresee(ahead.TakeActivity());
            foreseenAt = now;
            heardSinceForeseen = false;
        }
        if (playingSince) {
            const std::size_t due = SamplesFor(now - *playingSince);
            if (due > live.made.size() && stream.Sounding())
                ++live.starved;
            played = std::min(due, live.made.size());
        }
        const bool lineBusy =
            next < bytes.size() || now - lastHeard < ChipModel::QuietCharacterTimes * characterTime;
        const auto queued = std::chrono::duration_cast<ChipDuration>(std::chrono::duration<double>(
            static_cast<double>(live.made.size() - played) / PcmSampleRate));
        const PcmSamples made = stream.Render(
            now, MadeUpTo(now, Lead, stream.SpeechAwaitingContext(), lineBusy, queued));
        if (!made.empty() && !playingSince)
            playingSince = now;
        live.made.insert(live.made.end(), made.begin(), made.end());
    };

    chip.Advance(idleBefore);
    lastHeard = chip.Now();
    while (next < bytes.size()) {
        chip.Advance(characterTime);
        const auto byte = static_cast<std::uint8_t>(bytes[next]);
        if (chip.TakesNow(byte)) {
            chip.Receive(byte);
            ++next;
            lastHeard = chip.Now();
            heardSinceForeseen = true;
        }
        step();
    }
    chip.LineQuiet();
    while (chip.Playing() || !chip.Buffered().empty() || stream.Sounding()) {
        chip.Advance(5ms);
        step();
    }
    return live;
}

PcmSamples MadeOffline(const std::string& bytes) {
    ChipSoundStream stream(SpeechEngine::Shared());
    stream.Take(PlayedOnFreshChip(bytes, BaudRate, 1h));
    return stream.RenderAll();
}

std::string WithVoice(int speed, const std::string& codes) {
    const VoiceState voice;
    return VoiceControlPrefix(voice.Volume, speed, voice.Pitch, voice.Bend) + codes;
}

// Speech codes in a fixed order that comes through every one of them.
std::string SpeechCodes(int count) {
    std::string codes;
    for (int i = 0; i < count; ++i)
        codes += static_cast<char>(FirstSpeechCode + (i * 37) % 72);
    return codes;
}

struct LiveCase : NamedCase {
    std::string bytes;
    // How long the live chip ran before the bytes came: its clock is in a phase of its own
    // against the samples' (wav's runs from the phrase's first byte).
    ChipDuration idleBefore{};
};

class LiveChipSound : public testing::TestWithParam<LiveCase> {};

// The live chip says a phrase sample for sample as wav does, though its bytes arrive one by one
// while it plays, whenever in the chip's time they come, and the sounds after a sound are known
// only some time after it starts; and its output never runs dry for it.
TEST_P(LiveChipSound, IsWhatTheWholeStreamKnownAtOnceMakes) {
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    const std::string& bytes = GetParam().bytes;
    const PcmSamples offline = MadeOffline(bytes);
    const LiveSound live = MadeLive(bytes, GetParam().idleBefore);
    ASSERT_GT(offline.size(), SamplesFor(1s));
    ASSERT_EQ(live.made.size(), offline.size());
    EXPECT_EQ(live.starved, 0);
#ifndef TELLOMAT_UNDER_SANITIZERS
    // (Under AddressSanitizer espeak-ng says every text in this process, each a little
    // different from the last.)
    const auto differs = std::mismatch(live.made.begin(), live.made.end(), offline.begin());
    EXPECT_TRUE(differs.first == live.made.end())
        << "the first sample that differs is at "
        << static_cast<double>(differs.first - live.made.begin()) / PcmSampleRate << " s";
#endif
}

const VoiceState Default;

const LiveCase LiveCases[] = {
    // More than the chip's buffer holds: the rest waits on the line while it plays.
    {{"a hundred speech sounds in a row, held back by flow control"},
     WithVoice(Default.Speed, SpeechCodes(100)),
     12'345us},
    {{"words with pauses between them"},
     WithVoice(Default.Speed, EncodeCodeText("\\HE \\EH \\LE \\OWWW \\P2 \\KE \\AY \\TT \\P1 "
                                             "\\WW \\ER \\LE \\DE \\P3 \\SO \\UH \\NN "
                                             "\\DE \\IY \\SS"))},
    {{"speech at the slowest speed, its groups longer than a second"},
     WithVoice(0, SpeechCodes(40)),
     1'000'017us},
    {{"a new pitch inside the run"},
     WithVoice(Default.Speed, SpeechCodes(20)) +
         VoiceControlPrefix(Default.Volume, Default.Speed, 140, Default.Bend) + SpeechCodes(20)},
};

INSTANTIATE_TEST_SUITE_P(Phrases, LiveChipSound, testing::ValuesIn(LiveCases), CaseName<LiveCase>);

} // namespace
