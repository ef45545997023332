// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundOutputLibrary.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <iostream>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Whether `path` lies inside `folder`.
bool Inside(const fs::path& path, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
           folder.end();
}

// The module file: where the program's own folder leads to it (where it is installed, and in
// the build for the program built there), else, for the build's other programs (tests,
// benchmarks), in the build's folder of modules. Empty when there is none.
fs::path FindSoundModule() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const fs::path beside =
        program.parent_path() / TELLOMAT_PROGRAM_TO_MODULES / TELLOMAT_SOUND_OUTPUT_MODULE;
    if (fs::is_regular_file(beside, error))
        return beside;
    // Never for an installed copy, so that it only ever loads its own module.
    const fs::path built = fs::path(TELLOMAT_MODULE_BUILD_DIR) / TELLOMAT_SOUND_OUTPUT_MODULE;
    if (Inside(program, TELLOMAT_BUILD_FOLDER) && fs::is_regular_file(built, error))
        return built;
    return {};
}

// The module's call, or nothing when it cannot be loaded.
std::atomic<bool> ModuleLoaded = false;

OpenSoundOutputCall LoadSoundModule() {
    ModuleLoaded = true;
    const fs::path module = FindSoundModule();
    if (module.empty())
        return nullptr;
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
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

bool SoundOutputLoaded() {
    return ModuleLoaded;
}

int EndOfRun(int exitCode) {
    if (!SoundOutputLoaded())
        return exitCode;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
