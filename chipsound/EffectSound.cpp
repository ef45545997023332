// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/EffectSound.h"

#include "chipfacts/ChipCodes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace {

constexpr int FirstRobot = EffectCodesOf(EffectFamily::Robot).first;
constexpr int FirstAlarm = EffectCodesOf(EffectFamily::Alarm).first;
constexpr int FirstBeep = EffectCodesOf(EffectFamily::Beep).first;
constexpr int FirstBiological = EffectCodesOf(EffectFamily::Biological).first;
constexpr int FirstTouchTone = EffectCodesOf(EffectFamily::TouchTone).first;
constexpr int TouchToneCount = EffectCodesOf(EffectFamily::TouchTone).count;
constexpr int SonarPing = EffectCodesOf(EffectFamily::Miscellaneous).first;
constexpr int PistolShot = SonarPing + 1;
constexpr int Wow = SonarPing + 2;
static_assert(Wow == LastEffectCode);

constexpr double SampleRate = PcmSampleRate;

// A phase that advances by a frequency that may change from sample to sample.
class Phase {
  public:
    // The phase in turns (0 to 1) after one more sample at `hertz`.
    double Advance(double hertz) {
        turns_ += hertz / SampleRate;
        turns_ -= std::floor(turns_);
        return turns_;
    }

  private:
    double turns_ = 0;
};

double Sine(double turns) {
    return std::sin(2 * std::numbers::pi * turns);
}
double Square(double turns) {
    return turns < 0.5 ? 1.0 : -1.0;
}
double Saw(double turns) {
    return 2 * turns - 1;
}
double Triangle(double turns) {
    return turns < 0.5 ? 4 * turns - 1 : 3 - 4 * turns;
}

// A repeatable white noise from -1 to 1 (a 32-bit xorshift).
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

  private:
    std::uint32_t state_;
};

// Fades the first and last few milliseconds in and out, so an effect starts and ends without
// a click.
double Edges(std::size_t i, std::size_t count) {
    const double fade = SampleRate * 0.004;
    const double fromStart = static_cast<double>(i);
    const double fromEnd = static_cast<double>(count - i);
    return std::min({1.0, fromStart / fade, fromEnd / fade});
}

// Samples of `wave(time in seconds, sample index)` scaled to the level, with soft edges.
PcmSamples Make(std::size_t count, double level, const std::function<double(double)>& wave) {
    PcmSamples pcm(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        pcm[i] = SampleOf(level * Edges(i, count) * wave(t));
    }
    return pcm;
}

// R0 to R9: a square-wave buzz whose pitch steps between two notes, as a toy robot talks.
PcmSamples Robot(int n, std::size_t count, double level) {
    const double low = 90.0 + 22.0 * n;
    const double high = low * (1.25 + 0.08 * (n % 4));
    const double stepsPerSecond = 5.0 + 1.5 * n;
    Phase carrier;
    Phase wobble;
    return Make(count, level, [&](double t) {
        const bool upper = static_cast<long>(t * stepsPerSecond) % 2 == 1;
        const double buzz = Square(carrier.Advance(upper ? high : low));
        // A fast tremolo gives the metallic ring.
        const double ring = 0.6 + 0.4 * Sine(wobble.Advance(30.0 + 7.0 * n));
        return 0.8 * buzz * ring;
    });
}

// A0 to A9: sweeps. Even alarms are sirens rising and falling, odd ones whoops that rise and
// start again; each with its own range and speed.
PcmSamples Alarm(int n, std::size_t count, double level) {
    const double low = 450.0 + 60.0 * n;
    const double high = low * (1.6 + 0.1 * (n % 3));
    const double sweepsPerSecond = 1.5 + 0.7 * n;
    Phase sweep;
    Phase tone;
    return Make(count, level, [&](double) {
        const double s = sweep.Advance(sweepsPerSecond);
        const double shape = n % 2 == 0 ? (Triangle(s) + 1) / 2 : s;
        const double hertz = low + (high - low) * shape;
        const double turns = tone.Advance(hertz);
        return 0.8 * (0.7 * Sine(turns) + 0.3 * Square(turns));
    });
}

// B0 to B9: steady sine tones, each a little more than a whole tone above the one before.
PcmSamples Beep(int n, std::size_t count, double level) {
    const double hertz = 600.0 * std::pow(2.0, n / 5.0);
    Phase tone;
    return Make(count, level, [&](double) { return 0.8 * Sine(tone.Advance(hertz)); });
}

// C0 to C4: bird chirps, quick rising sweeps repeated; C5 to C9: breaths and croaks, noise
// and low buzz in pulses.
PcmSamples Biological(int n, std::size_t count, double level) {
    Phase tone;
    Noise noise(static_cast<std::uint32_t>(FirstBiological + n));
    if (n < 5) {
        const double chirpsPerSecond = 4.0 + 2.0 * n;
        const double from = 1800.0 + 350.0 * n;
        const double to = from * 1.8;
        return Make(count, level, [&](double t) {
            const double within = std::fmod(t * chirpsPerSecond, 1.0);
            const double hertz = from + (to - from) * std::min(1.0, within * 3);
            const double gate = within < 0.33 ? 1.0 : 0.0;
            return 0.8 * gate * Sine(tone.Advance(hertz));
        });
    }
    const int k = n - 5;
    const double pulsesPerSecond = 1.0 + 1.2 * k;
    const double croak = 60.0 + 25.0 * k;
    double smoothed = 0;
    return Make(count, level, [&](double t) {
        const double within = std::fmod(t * pulsesPerSecond, 1.0);
        const double swell = Sine(within / 2); // rises and falls once a pulse
        // A one-pole low pass makes a breath of the noise; the croak buzz is mixed in by k.
        smoothed += (noise.Next() - smoothed) * (0.08 + 0.05 * k);
        const double buzz = Saw(tone.Advance(croak));
        return 0.9 * swell * ((1.0 - 0.15 * k) * smoothed * 2.5 + 0.15 * k * buzz);
    });
}

PcmSamples TouchTone(int digit, std::size_t count, double level) {
    const auto [low, high] = TouchToneFrequencies(digit);
    Phase a;
    Phase b;
    return Make(count, level,
                [&](double) { return 0.45 * Sine(a.Advance(low)) + 0.45 * Sine(b.Advance(high)); });
}

// M0: a sonar ping, a high tone dying away with one fainter echo.
PcmSamples Sonar(std::size_t count, double level) {
    Phase tone;
    return Make(count, level, [&](double t) {
        const double ping = std::exp(-t / 0.12);
        const double echo = t > 0.3 ? 0.4 * std::exp(-(t - 0.3) / 0.12) : 0.0;
        return 0.9 * (ping + echo) * Sine(tone.Advance(1250.0));
    });
}

// M1: a pistol shot, a burst of noise that dies within a tenth of a second.
PcmSamples Shot(std::size_t count, double level) {
    Noise noise(PistolShot);
    double smoothed = 0;
    return Make(count, level, [&](double t) {
        smoothed += (noise.Next() - smoothed) * 0.5;
        return std::min(1.0, 1.6 * std::exp(-t / 0.03)) * smoothed;
    });
}

// M2: "WOW": a buzz that glides up and back down with an opening and closing mouth (a low
// pass whose opening follows the glide).
PcmSamples WowEffect(std::size_t count, double level) {
    Phase tone;
    double smoothed = 0;
    const double seconds = std::max(1.0, static_cast<double>(count)) / SampleRate;
    return Make(count, level, [&](double t) {
        const double shape = Sine(t / seconds / 2); // 0, up to 1 at the middle, back to 0
        const double hertz = 140.0 + 160.0 * shape;
        smoothed += (Saw(tone.Advance(hertz)) - smoothed) * (0.04 + 0.3 * shape);
        return 1.6 * smoothed;
    });
}

} // namespace

bool IsSoundEffect(int code) {
    return code >= FirstRobot && code <= Wow;
}

std::pair<double, double> TouchToneFrequencies(int digit) {
    static constexpr std::array<double, 4> rows{697, 770, 852, 941};
    static constexpr std::array<double, 3> columns{1209, 1336, 1477};
    if (digit == 0)
        return {rows[3], columns[1]};
    if (digit >= 1 && digit <= 9)
        return {rows[static_cast<std::size_t>((digit - 1) / 3)],
                columns[static_cast<std::size_t>((digit - 1) % 3)]};
    if (digit == 10)
        return {rows[3], columns[0]}; // star
    return {rows[3], columns[2]};     // hash
}

PcmSamples RenderEffect(int code, std::size_t samples, double level) {
    if (code >= FirstRobot && code < FirstAlarm)
        return Robot(code - FirstRobot, samples, level);
    if (code >= FirstAlarm && code < FirstBeep)
        return Alarm(code - FirstAlarm, samples, level);
    if (code >= FirstBeep && code < FirstBiological)
        return Beep(code - FirstBeep, samples, level);
    if (code >= FirstBiological && code < FirstTouchTone)
        return Biological(code - FirstBiological, samples, level);
    if (code >= FirstTouchTone && code < FirstTouchTone + TouchToneCount)
        return TouchTone(code - FirstTouchTone, samples, level);
    if (code == SonarPing)
        return Sonar(samples, level);
    if (code == PistolShot)
        return Shot(samples, level);
    if (code == Wow)
        return WowEffect(samples, level);
    return PcmSamples(samples, 0);
}
