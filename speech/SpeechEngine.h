// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The calls into libespeak-ng that the program makes, found in the library when it is loaded.
struct SpeechLibrary {
    decltype(&espeak_Initialize) Initialize = nullptr;
    decltype(&espeak_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_TextToPhonemes) TextToPhonemes = nullptr;
    decltype(&espeak_SetParameter) SetParameter = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_Synth) Synth = nullptr;
    decltype(&espeak_Synchronize) Synchronize = nullptr;
};

// The one owner of libespeak-ng in the program. The library is one global state, used by the
// window thread (pronunciation proposals) and by the virtual chip's thread (its sound), so every
// call into it goes through here, one at a time. It is loaded and started on first use, not at
// start-up: loading the library with the sound libraries it links takes some 10 ms, and
// starting it about 10 ms more. It starts with synchronous output, phoneme events and the
// voice "en-us". It opens no sound device of its own: the program only asks it for phonemes and
// samples.
class SpeechEngine {
  public:
    // The engine of the run.
    [[nodiscard]] static SpeechEngine& Shared();

    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    // False when libespeak-ng could not be loaded or could not start (its data missing, say);
    // every call then does nothing and gives nothing.
    [[nodiscard]] bool Available();

    // Why the engine cannot start, in the words of the loader or of libespeak-ng ("espeak-ng's
    // data in /usr/share/espeak-ng-data: No such file or directory"); empty when it started.
    // Starts it if it was not tried yet.
    [[nodiscard]] std::string StartFailure();

    // The same, without starting it or waiting for a call in progress: empty too while the
    // engine has not been tried. For a window that only shows what is known.
    [[nodiscard]] std::string KnownStartFailure() const;

    // The sample rate of what the engine synthesises, in hertz; 0 when it is not available.
    [[nodiscard]] int SampleRate();

    // espeak-ng's phonemes for an English text: phoneme names in its ASCII spelling, with a stress
    // mark in front of a stressed one, separated by "_", words separated by one blank and clauses
    // too ("yes, no" gives "j_'E_s n_'oU"). Only letters, digits, apostrophes, hyphens, full
    // stops and commas reach the engine; any other character separates words.
    [[nodiscard]] std::string Phonemes(std::string_view text);

    // Runs the work with the engine started and no other call of the program inside it, for work
    // that calls libespeak-ng itself (synthesis with its callback), through the calls given.
    // False, without running it, when the engine is not available.
    bool Use(const std::function<void(const SpeechLibrary&)>& work);

    // The same in a child process made from this one, with the engine as it started, giving
    // back what the work returns: for synthesis. What libespeak-ng 1.51 says depends on all it
    // said before in the same process (its wave generator keeps state of its own from one text
    // to the next, out of reach of its interface), so the program says nothing with it in this
    // process, and the same text is said the same whenever and wherever it is said. Nothing
    // when the engine is not available or no child could be made. (Built with AddressSanitizer
    // the work runs in this process.)
    [[nodiscard]] std::optional<std::string>
    UseAfresh(const std::function<std::string(const SpeechLibrary&)>& work);

  private:
    SpeechEngine() = default;
    // Starts the engine on first use; the mutex is held.
    bool StartLocked();

    std::mutex mutex_;
    SpeechLibrary library_;
    bool tried_ = false;
    bool started_ = false;
    std::string failure_;
    // Set once tried_ is and failure_ is written, for KnownStartFailure.
    std::atomic<bool> known_ = false;
    int sampleRate_ = 0;
};
