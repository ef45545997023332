// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/SpeechPitch.h"

#include <array>
#include <cmath>

namespace {

// The pitch espeak-ng 1.51 sings at the settings 0, 5, 10, ... 100, in hertz, measured by
// build/bench/virtualchip/tellomat_chip_speech_bench pitch: a sustained "A:" at the slowest rate
// with the pitch range at 0 (a flat tone), its fundamental found by autocorrelation at one, two and
// three fifths of its length, averaged. The voices add a little flutter of their own, under one
// per cent.
constexpr int Steps = 21;
constexpr int SettingStep = 5;

struct VoiceTable {
    std::string_view voice;
    std::array<double, Steps> hertz;
};

constexpr std::array<VoiceTable, 2> Voices{{
    {LowSpeechVoice, {53.6, 56.2, 59.1,  62.1,  64.5,  68.6,  71.8,  75.7,  79.8,  83.9, 89.1,
                      94.1, 99.6, 105.8, 111.6, 118.5, 125.7, 133.3, 141.9, 150.6, 157.8}},
    {HighSpeechVoice, {107.6, 113.8, 119.7, 125.6, 131.6, 139.8, 146.8, 154.9, 163.2, 172.6, 183.0,
                       193.6, 205.5, 218.5, 231.7, 245.9, 261.3, 277.8, 295.4, 314.3, 329.4}},
}};

// Where the low voice hands over to the high one: its own top, less a margin for its flutter.
constexpr double HandOver = 150.0;

// The lowest pitch sung as it is, 55 Hz (the note NTA1): the low voice's bottom lies just below.
double Lowest() {
    return 55.0;
}

double Highest() {
    return Voices.back().hertz.back();
}

// The setting of the voice nearest to the pitch, between two measured steps by the logarithm of
// the pitch (the steps grow by a near constant ratio).
int SettingIn(const VoiceTable& table, double hertz) {
    if (hertz <= table.hertz.front())
        return 0;
    for (int step = 1; step < Steps; ++step) {
        const double low = table.hertz[static_cast<std::size_t>(step - 1)];
        const double high = table.hertz[static_cast<std::size_t>(step)];
        if (hertz <= high) {
            const double share = std::log(hertz / low) / std::log(high / low);
            return static_cast<int>(std::lround((step - 1 + share) * SettingStep));
        }
    }
    return 100;
}

} // namespace

double ReachablePitch(double hertz) {
    if (!(hertz > 0))
        return Lowest();
    while (hertz < Lowest())
        hertz *= 2;
    while (hertz > Highest())
        hertz /= 2;
    return hertz;
}

SpeechPitchSetting SpeechPitchFor(double hertz) {
    const double reachable = ReachablePitch(hertz);
    const VoiceTable& table = reachable <= HandOver ? Voices.front() : Voices.back();
    return {table.voice, SettingIn(table, reachable)};
}

double PitchOfSetting(std::string_view voice, int setting) {
    for (const VoiceTable& table : Voices) {
        if (table.voice != voice)
            continue;
        if (setting <= 0)
            return table.hertz.front();
        if (setting >= 100)
            return table.hertz.back();
        const int step = setting / SettingStep;
        const double share = static_cast<double>(setting % SettingStep) / SettingStep;
        const double low = table.hertz[static_cast<std::size_t>(step)];
        const double high = table.hertz[static_cast<std::size_t>(step + 1)];
        return low * std::pow(high / low, share);
    }
    return 0;
}
