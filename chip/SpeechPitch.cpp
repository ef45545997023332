#include "chip/SpeechPitch.h"

#include <array>
#include <cmath>

namespace {

// The pitch espeak-ng 1.51 sings at the settings 0, 5, 10, ... 100, in hertz, measured by
// build/bench/chip/tellomat_chip_speech_bench pitch: a sustained "A:" at the slowest rate with
// the pitch range at 0 (a flat tone), its fundamental found by autocorrelation at a fifth and
// at half of its length, the two averaged. The voices add a little flutter of their own, under
// one per cent.
constexpr int Steps = 21;
constexpr int SettingStep = 5;

struct VoiceTable {
    std::string_view voice;
    std::array<double, Steps> hertz;
};

constexpr std::array<VoiceTable, 2> Voices{{
    {LowSpeechVoice, {53.3, 55.9, 58.9,  61.9,  64.9,  69.2,  71.7,  75.8,  79.7,  83.9, 88.8,
                      93.6, 99.8, 105.8, 111.6, 118.9, 125.8, 133.4, 141.6, 150.1, 158.0}},
    {HighSpeechVoice, {107.6, 113.7, 119.7, 125.5, 131.2, 139.6, 146.8, 154.8, 163.3, 172.8, 183.3,
                       194.0, 206.0, 218.7, 231.7, 245.9, 261.1, 277.7, 295.4, 314.1, 329.7}},
}};

// Where the low voice hands over to the high one: its own top, less a margin for its flutter.
constexpr double HandOver = 150.0;

// The lowest pitch sung as it is: the low voice's bottom, rounded up to the lowest note the
// chip's note table holds (A1).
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
