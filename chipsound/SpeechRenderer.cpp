// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/SpeechRenderer.h"

#include "chipfacts/SpeechSounds.h"
#include "chipsound/SpeechAlignment.h"
#include "chipsound/SpeechPitch.h"
#include "chipsound/SpeechStretch.h"
#include "codes/PhonemeSounds.h"
#include "codes/SpeechLengths.h"
#include "speech/SpeechEngine.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A neutral vowel around a run, so that a stop or a short consonant on its own has something
// to be said against; it is cut away again.
constexpr std::string_view NeutralContext = "@";

// At most this many sounds go to espeak-ng at once: it splits a longer phoneme string into
// clauses with pauses of its own between them.
constexpr std::size_t LongestCall = 32;

// espeak-ng's speaking rate (words a minute) at the chip's default speed: its sounds then come
// out near the lengths the chip gives them, so little stretching is needed. A run played faster
// or slower is said faster or slower in proportion, within espeak-ng's limits.
constexpr double RateAtDefaultSpeed = 150.0;

// A change of level is spread over 3 ms, so that it does not click.
constexpr std::size_t LevelRamp = 64;

// espeak-ng says some consonants in the frames of their neighbours (an "l" before a stop lies in
// the vowel before it, the event for it marks the closure): a part quieter than this is taken
// with this much of its neighbours on either side.
constexpr double QuietPart = 0.01;
constexpr std::size_t Widening = PcmSampleRate * 25 / 1000;

// Every sound of the chip is heard: a sound that espeak-ng says quieter than this at full
// level (a "th", an "f") is raised to it, by at most the boost, as the chip's own allophones
// are each recorded to be heard.
constexpr double LeastLoudness = 0.025;
constexpr double MostBoost = 4.0;

std::string_view PhonemesOf(int code) {
    const SpeechSoundRow* sound = SpeechSoundRowOfCode(code);
    return sound == nullptr ? std::string_view() : sound->phonemes;
}

std::vector<std::string> Split(std::string_view phonemes) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < phonemes.size()) {
        const std::size_t end = std::min(phonemes.find(' ', at), phonemes.size());
        if (end > at)
            names.emplace_back(phonemes.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// The voice, setting and range a sound is said with; consecutive sounds alike in these are
// said in one call.
struct Saying {
    SpeechPitchSetting pitch;
    int range = 0;
    bool operator==(const Saying&) const = default;
};

int RangeOfBend(int bend) {
    return static_cast<int>(std::lround(std::clamp(bend, 0, 15) * 100.0 / 15.0));
}

// What espeak-ng hands back for one call.
struct Synthesis {
    PcmSamples samples;
    std::vector<SpokenPhoneme> phonemes;
};

thread_local Synthesis* Collecting = nullptr;

int CollectSynthesis(short* samples, int count, espeak_EVENT* events) {
    if (Collecting == nullptr)
        return 1;
    if (samples != nullptr && count > 0)
        Collecting->samples.insert(Collecting->samples.end(), samples, samples + count);
    for (espeak_EVENT* event = events;
         event != nullptr && event->type != espeakEVENT_LIST_TERMINATED; ++event)
        if (event->type == espeakEVENT_PHONEME)
            Collecting->phonemes.push_back(
                {std::string(event->id.string, strnlen(event->id.string, sizeof event->id.string)),
                 event->audio_position});
    return 0;
}

// Samples from espeak-ng's rate to PcmSampleRate, by linear interpolation; espeak-ng normally
// speaks at 22,050 a second already.
PcmSamples Resampled(const PcmSamples& samples, int rate) {
    if (rate == PcmSampleRate || samples.empty())
        return samples;
    const double step = static_cast<double>(rate) / PcmSampleRate;
    const auto count = static_cast<std::size_t>(static_cast<double>(samples.size()) / step);
    PcmSamples result(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto left = static_cast<std::size_t>(at);
        const std::size_t right = std::min(left + 1, samples.size() - 1);
        const double share = at - static_cast<double>(left);
        result[i] = static_cast<std::int16_t>(
            std::lround(samples[left] * (1 - share) + samples[right] * share));
    }
    return result;
}

// What is said for sounds `first` to `end` of the run: the units (the context before, each
// sound, the context after) and the phoneme string. A sound next to the call in the same run
// is its context, so that the sound at the seam is said as it would be inside the run.
struct CallText {
    PhonemeUnits units;
    std::string text;
};

CallText CallTextOf(std::span<const SpeechSound> run, std::size_t first, std::size_t end) {
    CallText call;
    const auto contextAt = [&](std::size_t index, bool inside) {
        return Split(inside && !PhonemesOf(run[index].code).empty() ? PhonemesOf(run[index].code)
                                                                    : NeutralContext);
    };
    call.units.push_back(contextAt(first > 0 ? first - 1 : 0, first > 0));
    for (std::size_t i = first; i < end; ++i)
        call.units.push_back(Split(PhonemesOf(run[i].code)));
    call.units.push_back(contextAt(end < run.size() ? end : 0, end < run.size()));
    // The first vowel of the call's own sounds carries the stress: without a stressed syllable
    // espeak-ng says the string at one level, and the bend would have no intonation to follow.
    bool stressed = false;
    call.text = "[[";
    for (std::size_t unit = 0; unit < call.units.size(); ++unit)
        for (const std::string& name : call.units[unit]) {
            if (call.text.size() > 2)
                call.text += '|';
            const PhonemeSounds* row = FindPhonemeSounds(name);
            const bool own = unit > 0 && unit + 1 < call.units.size();
            if (!stressed && own && row != nullptr && IsVowel(*row)) {
                call.text += '\'';
                stressed = true;
            }
            call.text += name;
        }
    call.text += "]]";
    return call;
}

// espeak-ng's rate for the sounds: as much slower or faster than at the default speed as the
// model plays them.
int RateOf(std::span<const SpeechSound> sounds) {
    std::size_t base = 0;
    std::size_t span = 0;
    for (const SpeechSound& sound : sounds) {
        base += SamplesFor(SpeechLength(sound.code));
        span += sound.samples;
    }
    const double slower =
        span > 0 && base > 0 ? static_cast<double>(span) / static_cast<double>(base) : 1.0;
    return static_cast<int>(std::lround(std::clamp(
        RateAtDefaultSpeed / slower, double{espeakRATE_MINIMUM}, double{espeakRATE_MAXIMUM})));
}

// A synthesis as bytes, to come back from the child process it is made in, and back again.
template <typename Number> void Put(std::string& bytes, Number number) {
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

template <typename Number> bool Get(std::string_view& bytes, Number& number) {
    if (bytes.size() < sizeof number)
        return false;
    std::memcpy(&number, bytes.data(), sizeof number);
    bytes.remove_prefix(sizeof number);
    return true;
}

std::string BytesOf(const Synthesis& synthesis) {
    std::string bytes;
    Put(bytes, synthesis.samples.size());
    bytes.append(reinterpret_cast<const char*>(synthesis.samples.data()),
                 synthesis.samples.size() * sizeof(std::int16_t));
    Put(bytes, synthesis.phonemes.size());
    for (const SpokenPhoneme& phoneme : synthesis.phonemes) {
        Put(bytes, phoneme.name.size());
        bytes += phoneme.name;
        Put(bytes, phoneme.milliseconds);
    }
    return bytes;
}

bool SynthesisOf(std::string_view bytes, Synthesis& synthesis) {
    std::size_t count = 0;
    if (!Get(bytes, count) || bytes.size() / sizeof(std::int16_t) < count)
        return false;
    synthesis.samples.resize(count);
    std::memcpy(synthesis.samples.data(), bytes.data(), count * sizeof(std::int16_t));
    bytes.remove_prefix(count * sizeof(std::int16_t));
    if (!Get(bytes, count))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        SpokenPhoneme phoneme;
        std::size_t length = 0;
        if (!Get(bytes, length) || bytes.size() < length)
            return false;
        phoneme.name = std::string(bytes.substr(0, length));
        bytes.remove_prefix(length);
        if (!Get(bytes, phoneme.milliseconds))
            return false;
        synthesis.phonemes.push_back(std::move(phoneme));
    }
    return bytes.empty();
}

// Says the text with the engine, from the state it started in, so that a text is said the same
// whatever was said before it; false when the engine is not available.
bool Say(SpeechEngine& engine, const std::string& text, const Saying& saying, int rate,
         Synthesis& synthesis) {
    const std::optional<std::string> said = engine.UseAfresh([&](const SpeechLibrary& speech) {
        if (saying.pitch.voice != LowSpeechVoice)
            speech.SetVoiceByName(std::string(saying.pitch.voice).c_str());
        speech.SetParameter(espeakRATE, rate, 0);
        speech.SetParameter(espeakPITCH, saying.pitch.setting, 0);
        speech.SetParameter(espeakRANGE, saying.range, 0);
        speech.SetParameter(espeakVOLUME, 100, 0);
        speech.SetSynthCallback(CollectSynthesis);
        Synthesis made;
        Collecting = &made;
        speech.Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_AUTO | espeakPHONEMES, nullptr, nullptr);
        speech.Synchronize();
        Collecting = nullptr;
        return BytesOf(made);
    });
    return said && SynthesisOf(*said, synthesis);
}

// A sound's level as a gain from 0 to 1; a level that is no number is silence.
double GainOf(double level) {
    return std::isfinite(level) ? std::clamp(level, 0.0, 1.0) : 0.0;
}

double RmsOf(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (std::int16_t sample : samples)
        sum += (sample / 32767.0) * (sample / 32767.0);
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The part of the source each sound is taken from, by where its unit starts.
std::vector<StretchPiece> PiecesOf(std::span<const SpeechSound> sounds,
                                   const std::vector<std::size_t>& starts,
                                   const PcmSamples& source) {
    std::vector<StretchPiece> pieces;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (PhonemesOf(sounds[i].code).empty()) {
            pieces.push_back({0, 0, sounds[i].samples});
            continue;
        }
        std::size_t from = starts[i + 1];
        std::size_t to = starts[i + 2];
        if (RmsOf(std::span(source).subspan(from, to - from)) < QuietPart) {
            from = from > Widening ? from - Widening : 0;
            to = std::min(to + Widening, source.size());
        }
        pieces.push_back({from, to - from, sounds[i].samples});
    }
    return pieces;
}

// Each sound of `part` at its level, raised when it is too quiet to be heard, a change of
// level spread over the ramp.
void ApplyLoudness(PcmSamples& part, std::span<const SpeechSound> sounds, double previous) {
    std::size_t at = 0;
    for (const SpeechSound& sound : sounds) {
        const double loudness = RmsOf(std::span(part).subspan(at, sound.samples));
        const double boost =
            loudness > 0 ? std::clamp(LeastLoudness / loudness, 1.0, MostBoost) : 1.0;
        const double level = GainOf(sound.level) * boost;
        for (std::size_t s = 0; s < sound.samples; ++s, ++at) {
            const double gain =
                s < LevelRamp
                    ? previous + (level - previous) * static_cast<double>(s + 1) / LevelRamp
                    : level;
            part[at] = SampleOf(part[at] * gain / 32767.0);
        }
        previous = level;
    }
}

} // namespace

double LevelOfVolume(int volume) {
    return std::clamp(volume, 0, 127) / 127.0;
}

SpeechRenderer::SpeechRenderer(SpeechEngine& engine) : engine_(engine) {}

PcmSamples SpeechRenderer::Render(std::span<const SpeechSound> run) {
    std::size_t total = 0;
    for (const SpeechSound& sound : run)
        total += sound.samples;
    PcmSamples result;
    result.reserve(total);

    // The pitch each sound is said at: a pitch byte 0 keeps the one before.
    std::vector<Saying> sayings;
    sayings.reserve(run.size());
    for (const SpeechSound& sound : run) {
        if (sound.pitch > 0)
            pitch_ = sound.pitch;
        sayings.push_back({SpeechPitchFor(pitch_), RangeOfBend(sound.bend)});
    }

    double previousLevel = run.empty() ? 0.0 : GainOf(run.front().level);
    std::size_t first = 0;
    while (first < run.size()) {
        std::size_t end = first + 1;
        while (end < run.size() && end - first < LongestCall && sayings[end] == sayings[first])
            ++end;
        const std::span<const SpeechSound> sounds = run.subspan(first, end - first);
        const CallText call = CallTextOf(run, first, end);

        Synthesis synthesis;
        PcmSamples source;
        std::vector<StretchPiece> pieces;
        const int engineRate = Say(engine_, call.text, sayings[first], RateOf(sounds), synthesis)
                                   ? engine_.SampleRate()
                                   : 0;
        if (engineRate > 0) {
            source = Resampled(synthesis.samples, engineRate);
            // Events count in milliseconds of espeak-ng's own output, whatever its rate.
            pieces = PiecesOf(
                sounds, UnitStarts(call.units, synthesis.phonemes, PcmSampleRate, source.size()),
                source);
        } else {
            for (const SpeechSound& sound : sounds)
                pieces.push_back({0, 0, sound.samples});
        }
        PcmSamples part = StretchPieces(source, pieces);
        ApplyLoudness(part, sounds, previousLevel);
        previousLevel = GainOf(sounds.back().level);
        result.insert(result.end(), part.begin(), part.end());
        first = end;
    }
    return result;
}
