// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/SpeechEngine.h"

#include "speech/ChildWork.h"

#include <espeak-ng/espeak_ng.h>

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <type_traits>

// libespeak-ng 1.51 (Debian 12's) makes a sound device of its own whatever output it is asked
// for: espeak_Initialize asks pcaudiolib for one, which connects to PulseAudio and maps a 64 MB
// shared-memory pool. Under a file size limit below that the run ends by SIGXFSZ, and where
// HOME cannot be written PulseAudio says so on standard error. The program only takes phonemes
// and samples from the engine, so it answers that request itself, with no device, which the
// library takes as having no sound output. The executables that load the engine export this
// function (speech/CMakeLists.txt), and the library, though loaded with RTLD_LOCAL, binds its
// own undefined names to the program's first.
struct audio_object;
extern "C" audio_object* create_audio_device_object(const char* device, const char* applicationName,
                                                    const char* description);
extern "C" audio_object* create_audio_device_object(const char*, const char*, const char*) {
    return nullptr;
}

namespace {

// The calls of libespeak-ng's own interface that start it step by step: through them a start
// that fails tells why, where espeak_Initialize only prints it.
struct SpeechStart {
    decltype(&espeak_ng_InitializePath) InitializePath = nullptr;
    decltype(&espeak_ng_Initialize) Initialize = nullptr;
    decltype(&espeak_ng_ClearErrorContext) ClearErrorContext = nullptr;
    decltype(&espeak_ng_GetStatusCodeMessage) StatusMessage = nullptr;
    decltype(&espeak_ng_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_Info) Info = nullptr;
};

// The loader's word for the last failure, or the fallback when it has none.
std::string LoaderFailure(const char* fallback) {
    const char* said = dlerror();
    return said != nullptr ? said : fallback;
}

// Loads libespeak-ng, which the program does not link: the calls it makes are found in it.
// Empty, or what the loader said when it or one of them is missing.
std::string LoadSpeechLibrary(SpeechLibrary& library, SpeechStart& start) {
    // The library stays loaded for the rest of the run.
    void* loaded = dlopen(TELLOMAT_ESPEAK_NG_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (loaded == nullptr)
        return LoaderFailure(TELLOMAT_ESPEAK_NG_LIBRARY " cannot be loaded");
    bool found = true;
    const auto find = [loaded, &found](auto& call, const char* name) {
        if (!found)
            return;
        (void)dlerror();
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(loaded, name));
        found = call != nullptr;
    };
    find(library.Initialize, "espeak_Initialize");
    find(library.SetVoiceByName, "espeak_SetVoiceByName");
    find(library.TextToPhonemes, "espeak_TextToPhonemes");
    find(library.SetParameter, "espeak_SetParameter");
    find(library.SetSynthCallback, "espeak_SetSynthCallback");
    find(library.Synth, "espeak_Synth");
    find(library.Synchronize, "espeak_Synchronize");
    find(start.InitializePath, "espeak_ng_InitializePath");
    find(start.Initialize, "espeak_ng_Initialize");
    find(start.ClearErrorContext, "espeak_ng_ClearErrorContext");
    find(start.StatusMessage, "espeak_ng_GetStatusCodeMessage");
    find(start.SetVoiceByName, "espeak_ng_SetVoiceByName");
    find(start.Info, "espeak_Info");
    return found ? std::string()
                 : LoaderFailure("a call of " TELLOMAT_ESPEAK_NG_LIBRARY " is missing");
}

std::string StatusMessage(const SpeechStart& start, espeak_ng_STATUS status) {
    std::array<char, 512> message{};
    start.StatusMessage(status, message.data(), message.size());
    return message.data();
}

// Reads espeak-ng's data and sets the voice; empty, or why it could not.
std::string StartSpeech(const SpeechStart& start) {
    // The folder espeak-ng reads: ESPEAK_DATA_PATH, or where it was installed.
    start.InitializePath(nullptr);
    const char* folder = nullptr;
    (void)start.Info(&folder);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS read = start.Initialize(&context);
    start.ClearErrorContext(&context);
    if (read != ENS_OK)
        return "espeak-ng's data in " + std::string(folder != nullptr ? folder : "its folder") +
               ": " + StatusMessage(start, read);
    return {};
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
        SpeechStart start;
        failure_ = LoadSpeechLibrary(library_, start);
        if (failure_.empty())
            failure_ = StartSpeech(start);
        if (failure_.empty()) {
            // Reads the data once more, on the way to the synchronous output and the phoneme
            // events, which only this call sets. DONT_EXIT: without it the library ends the
            // whole program when it cannot start.
            const int rate =
                library_.Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                    espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
            if (rate <= 0)
                failure_ = "espeak-ng gives no sample rate";
            else if (const espeak_ng_STATUS voice = start.SetVoiceByName("en-us"); voice != ENS_OK)
                failure_ = "the voice en-us: " + StatusMessage(start, voice);
            else
                sampleRate_ = rate;
        }
        started_ = failure_.empty();
        known_.store(true, std::memory_order_release);
    }
    return started_;
}

bool SpeechEngine::Available() {
    std::lock_guard lock(mutex_);
    return StartLocked();
}

std::string SpeechEngine::StartFailure() {
    std::lock_guard lock(mutex_);
    StartLocked();
    return failure_;
}

std::string SpeechEngine::KnownStartFailure() const {
    // failure_ is written once, before known_ is set, and never again.
    return known_.load(std::memory_order_acquire) ? failure_ : std::string();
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

std::optional<std::string>
SpeechEngine::UseAfresh(const std::function<std::string(const SpeechLibrary&)>& work) {
    std::lock_guard lock(mutex_);
    if (!StartLocked())
        return std::nullopt;
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's allocator (GCC 12's) is not made safe for fork: a child made while
    // another thread holds it waits for ever. Under it the texts are said here, each one then
    // a little different from the last.
    return work(library_);
#else
    return ResultOfChild([&] {
        // libespeak-ng 1.51 draws the noise of its voice from the C library's rand(), whose
        // state is the whole program's: a child from the same start draws the same noise.
        std::srand(1);
        return work(library_);
    });
#endif
}
