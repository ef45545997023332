#include "platform/SoundOutputLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

// The module where the program's own folder leads to it: where it is installed, and in the
// build for the program built there. Empty when it is not there.
std::filesystem::path ModuleBesideTheProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path module =
        program.parent_path() / TELLOMAT_PROGRAM_TO_MODULES / TELLOMAT_SOUND_OUTPUT_MODULE;
    return std::filesystem::is_regular_file(module, error) ? module : std::filesystem::path();
}

// The module's call, or nothing when it cannot be loaded. Other programs of the build (tests,
// benchmarks) find the module by its name through their run path.
OpenSoundOutputCall LoadSoundModule() {
    const std::filesystem::path beside = ModuleBesideTheProgram();
    void* loaded = dlopen(beside.empty() ? TELLOMAT_SOUND_OUTPUT_MODULE : beside.c_str(),
                          RTLD_NOW | RTLD_LOCAL);
    if (loaded == nullptr)
        return nullptr;
    return reinterpret_cast<OpenSoundOutputCall>(dlsym(loaded, OpenSoundOutputName));
}

} // namespace

std::unique_ptr<SoundOutputDevice> OpenSoundOutput(PcmPull pull) {
    // Looked for once a run; a module that was not there is not looked for again.
    static const OpenSoundOutputCall open = LoadSoundModule();
    if (open == nullptr)
        return nullptr;
    return std::unique_ptr<SoundOutputDevice>(open(std::move(pull)));
}
