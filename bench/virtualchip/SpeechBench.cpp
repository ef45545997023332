// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual chip's speech, each figure a median with its spread over several runs:
// - speed: rendering a 2,000-code phrase (words of four to six speech sounds at the default
//   voice), against the time the phrase takes to play, beside its floor: espeak-ng saying the
//   same phoneme strings with nothing fitted. Run it on one core (taskset -c N) for the figure
//   that counts.
// - pitch: the pitch espeak-ng sings at each of its settings in the two voices the speech uses,
//   printed as the rows of the table in chipsound/SpeechPitch.cpp (the fundamental of a sustained
//   vowel at three places, averaged).
#include "bench/support/BenchParts.h"
#include "bench/support/Figures.h"
#include "bench/support/SpeechPhrase.h"
#include "chipfacts/SpeechSounds.h"
#include "chipsound/SpeechPitch.h"
#include "chipsound/SpeechRenderer.h"
#include "codes/SpeechLengths.h"
#include "speech/SpeechEngine.h"
#include "tests/support/PcmMeasure.h"

#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 7;

// The phrase's words as the sounds the renderer takes, at the default voice.
std::vector<std::vector<SpeechSound>> PhraseWords() {
    std::vector<std::vector<SpeechSound>> words;
    for (const std::vector<int>& codes : SpeechPhraseWords()) {
        std::vector<SpeechSound> word;
        for (const int code : codes)
            word.push_back({code, SamplesFor(SpeechLength(code)), 0, 5, LevelOfVolume(96)});
        words.push_back(word);
    }
    return words;
}

std::string PhonemeString(const std::vector<SpeechSound>& word) {
    std::string text = "[[@";
    for (const SpeechSound& sound : word)
        for (char c : SpeechSoundRowOfCode(sound.code)->phonemes)
            text += c == ' ' ? '|' : c;
    return text + "|@]]";
}

int Discard(short*, int, espeak_EVENT*) {
    return 0;
}

void MeasureSpeed() {
    const std::vector<std::vector<SpeechSound>> words = PhraseWords();
    std::size_t samples = 0;
    for (const auto& word : words)
        for (const SpeechSound& sound : word)
            samples += sound.samples;
    const double playing = 1000.0 * static_cast<double>(samples) / PcmSampleRate;
    std::printf("Rendering a %d-code phrase of %zu words, %.1f s of speech:\n", SpeechPhraseCodes,
                words.size(), playing / 1000);

    SpeechRenderer warmUp(SpeechEngine::Shared());
    (void)warmUp.Render(words.front());

    std::vector<double> rendering;
    std::vector<double> floor;
    for (int run = 0; run < Runs; ++run) {
        SpeechRenderer renderer(SpeechEngine::Shared());
        std::size_t rendered = 0;
        rendering.push_back(TimeMilliseconds([&] {
            for (const auto& word : words)
                rendered += renderer.Render(word).size();
        }));
        if (rendered != samples)
            std::printf("  rendered %zu samples, not %zu\n", rendered, samples);

        std::vector<std::string> texts;
        for (const auto& word : words)
            texts.push_back(PhonemeString(word));
        floor.push_back(TimeMilliseconds([&] {
            (void)SpeechEngine::Shared().Use([&](const SpeechLibrary& speech) {
                speech.SetSynthCallback(Discard);
                for (const std::string& text : texts) {
                    speech.Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                 espeakCHARS_AUTO | espeakPHONEMES, nullptr, nullptr);
                    speech.Synchronize();
                }
            });
        }));
    }
    PrintSpread("rendering (observed)", SpreadOf(rendering), "ms");
    PrintSpread("floor: espeak-ng saying the words alone (observed)", SpreadOf(floor), "ms");
    std::vector<double> faster;
    for (double ms : rendering)
        faster.push_back(playing / ms);
    PrintSpread("times faster than real time (goal: 50)", SpreadOf(faster), "x");
}

PcmSamples* Collected = nullptr;

int Collect(short* samples, int count, espeak_EVENT*) {
    if (Collected != nullptr && samples != nullptr && count > 0)
        Collected->insert(Collected->end(), samples, samples + count);
    return 0;
}

void MeasurePitch() {
    std::printf("The pitch espeak-ng sings at its settings 0, 5, ... 100 (a sustained \"A:\" at "
                "the slowest rate, range 0):\n");
    for (std::string_view voice : {LowSpeechVoice, HighSpeechVoice}) {
        std::printf("  %.*s:", static_cast<int>(voice.size()), voice.data());
        (void)SpeechEngine::Shared().Use([&](const SpeechLibrary& speech) {
            speech.SetVoiceByName(std::string(voice).c_str());
            speech.SetParameter(espeakRANGE, 0, 0);
            speech.SetParameter(espeakRATE, espeakRATE_MINIMUM, 0);
            speech.SetSynthCallback(Collect);
            for (int setting = 0; setting <= 100; setting += 5) {
                speech.SetParameter(espeakPITCH, setting, 0);
                PcmSamples pcm;
                Collected = &pcm;
                const std::string text = "[[A:]]";
                speech.Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_AUTO | espeakPHONEMES, nullptr, nullptr);
                speech.Synchronize();
                Collected = nullptr;
                const std::span<const std::int16_t> all(pcm);
                const std::size_t window = 3000;
                double sum = 0;
                int found = 0;
                for (std::size_t fifth = 1; fifth <= 3; ++fifth) {
                    const std::size_t start = pcm.size() * fifth / 5;
                    if (start + window <= pcm.size())
                        if (const double hertz =
                                PcmPitch(all.subspan(start, window), PcmSampleRate);
                            hertz > 0) {
                            sum += hertz;
                            ++found;
                        }
                }
                std::printf(" %.1f,", found > 0 ? sum / found : 0.0);
            }
            speech.SetVoiceByName(std::string(LowSpeechVoice).c_str());
        });
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    // Names on the command line pick parts: speed, pitch.
    const auto wanted = [&](const char* part) { return PartWanted(argc, argv, part); };
    if (SpeechEngine::Shared().SampleRate() != PcmSampleRate)
        std::printf("espeak-ng speaks at %d samples a second, not %d: what it says is resampled\n",
                    SpeechEngine::Shared().SampleRate(), PcmSampleRate);
    if (wanted("speed"))
        MeasureSpeed();
    if (wanted("pitch"))
        MeasurePitch();
    return 0;
}
