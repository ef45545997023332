#include "platform/SpeechEngine.h"

#include <dlfcn.h>

#include <type_traits>

namespace {

// Loads libespeak-ng, which the program does not link: the calls it makes are found in it.
// False when it or one of them is missing.
bool LoadSpeechLibrary(SpeechLibrary& library) {
    // The library stays loaded for the rest of the run.
    void* loaded = dlopen(TELLOMAT_ESPEAK_NG_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (loaded == nullptr)
        return false;
    const auto find = [loaded](auto& call, const char* name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(loaded, name));
        return call != nullptr;
    };
    return find(library.Initialize, "espeak_Initialize") &&
           find(library.SetVoiceByName, "espeak_SetVoiceByName") &&
           find(library.TextToPhonemes, "espeak_TextToPhonemes") &&
           find(library.SetParameter, "espeak_SetParameter") &&
           find(library.SetSynthCallback, "espeak_SetSynthCallback") &&
           find(library.Synth, "espeak_Synth") && find(library.Synchronize, "espeak_Synchronize");
}

// espeak_TextToPhonemes' phoneme mode: bits 8 to 23 hold the separator between phoneme names;
// the IPA bit stays clear, since with it "bob" and "father" both come out as one vowel.
constexpr int PhonemeSeparatorMode = '_' << 8;

// The characters handed to the engine: letters, digits, and the apostrophes, hyphens, full
// stops and commas of words, numbers and clauses. Whatever else a text holds (control
// characters, bytes beyond ASCII, the brackets of espeak-ng's phoneme input and markup, signs it
// would say by name or read as a pause inside a word) becomes a blank, so the engine is only
// ever asked to read plain English.
char EngineCharacter(char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    return letter || digit || c == '\'' || c == '-' || c == '.' || c == ',' ? c : ' ';
}

} // namespace

SpeechEngine& SpeechEngine::Shared() {
    static SpeechEngine engine;
    return engine;
}

bool SpeechEngine::StartLocked() {
    if (!tried_) {
        tried_ = true;
        if (!LoadSpeechLibrary(library_))
            return false;
        // DONT_EXIT: without it the library ends the whole program when its data is missing.
        const int rate =
            library_.Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        started_ = rate > 0 && library_.SetVoiceByName("en-us") == EE_OK;
        sampleRate_ = started_ ? rate : 0;
    }
    return started_;
}

bool SpeechEngine::Available() {
    std::lock_guard lock(mutex_);
    return StartLocked();
}

int SpeechEngine::SampleRate() {
    std::lock_guard lock(mutex_);
    StartLocked();
    return sampleRate_;
}

std::string SpeechEngine::Phonemes(std::string_view text) {
    std::string input;
    input.reserve(text.size());
    for (char c : text)
        input += EngineCharacter(c);

    std::lock_guard lock(mutex_);
    if (!StartLocked())
        return {};
    std::string phonemes;
    // One call gives one clause (up to a comma or a full stop); the pointer is null at the end.
    const void* rest = input.c_str();
    while (rest != nullptr) {
        const char* clause = library_.TextToPhonemes(&rest, espeakCHARS_AUTO, PhonemeSeparatorMode);
        if (clause == nullptr || *clause == '\0')
            continue;
        if (!phonemes.empty())
            phonemes += ' ';
        phonemes += clause;
    }
    return phonemes;
}

bool SpeechEngine::Use(const std::function<void(const SpeechLibrary&)>& work) {
    std::lock_guard lock(mutex_);
    if (!StartLocked())
        return false;
    work(library_);
    return true;
}
