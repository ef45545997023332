#include "platform/SpeechEngine.h"

#include <espeak-ng/speak_lib.h>

namespace {

// espeak_TextToPhonemes' phoneme mode: bits 8 to 23 hold the separator between phoneme names;
// the IPA bit stays clear, since with it "bob" and "father" both come out as one vowel.
constexpr int PhonemeSeparatorMode = '_' << 8;

// The characters handed to the engine. Whatever else a text holds (control characters, bytes
// that are not ASCII, the brackets espeak-ng reads as phoneme input) becomes a blank, so the
// engine is only ever asked to read plain English.
char EngineCharacter(char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (letter || digit)
        return c;
    switch (c) {
    case '\'':
    case '.':
    case ',':
    case ';':
    case ':':
    case '!':
    case '?':
    case '-':
        return c;
    default:
        return ' ';
    }
}

} // namespace

SpeechEngine& SpeechEngine::Shared() {
    static SpeechEngine engine;
    return engine;
}

bool SpeechEngine::StartLocked() {
    if (!tried_) {
        tried_ = true;
        // DONT_EXIT: without it the library ends the whole program when its data is missing.
        const int rate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                              espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        started_ = rate > 0 && espeak_SetVoiceByName("en-us") == EE_OK;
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
        const char* clause = espeak_TextToPhonemes(&rest, espeakCHARS_AUTO, PhonemeSeparatorMode);
        if (clause == nullptr || *clause == '\0')
            continue;
        if (!phonemes.empty())
            phonemes += ' ';
        phonemes += clause;
    }
    return phonemes;
}

bool SpeechEngine::Use(const std::function<void()>& work) {
    std::lock_guard lock(mutex_);
    if (!StartLocked())
        return false;
    work();
    return true;
}
