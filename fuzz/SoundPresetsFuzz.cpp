// SPDX-License-Identifier: GPL-3.0-or-later
// The sound presets file: any preset of any file reads within the sliders' ranges; saved
// under a name that is not refused, it reads back the same and the other presets stay.
#include "files/ProfileLines.h"
#include "fuzz/FuzzSupport.h"
#include "synth/SoundPresets.h"
#include "synth/ToneTools.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> fields = InputFields(InputBytes(data, size), 3);
    const std::string_view name = fields[0];
    const std::string_view other = fields[1];
    const SoundPresetsFile file(WriteScratchFile("QVSounds.txt", fields[2]));

    const SoundPreset preset = LoadPreset(file, name);
    for (std::size_t n = 0; n < preset.frequencies.size(); ++n) {
        FUZZ_CHECK(preset.frequencies[n] >= 0 && preset.frequencies[n] <= HighestFrequency);
        FUZZ_CHECK(preset.volumes[n] >= 0 && preset.volumes[n] <= HighestVolume);
    }
    if (PresetNameRefusal(name))
        return 0;

    // Stored under the name, the preset read from another name comes back whole.
    const SoundPreset otherPreset = LoadPreset(file, other);
    FUZZ_CHECK(SavePreset(file, name, otherPreset));
    FUZZ_CHECK(LoadPreset(file, name) == otherPreset);
    if (!SameProfileName(TrimProfileBlanks(name), TrimProfileBlanks(other)))
        FUZZ_CHECK(LoadPreset(file, other) == otherPreset);
    return 0;
}
