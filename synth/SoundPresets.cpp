// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/SoundPresets.h"

#include "files/ProfileFile.h"
#include "files/ProfileLines.h"
#include "synth/ToneTools.h"
#include "text/NumberReading.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Keys count from 1 while the arrays count from 0: "Freq" with index 0 gives "Freq1".
std::string Key(const char* kind, std::size_t index) {
    return kind + std::to_string(index + 1);
}

// Clamps in long long before narrowing to int, so a number too large for an int is capped instead
// of wrapped. With a highest of 63, "-5" gives 0 and "900" gives 63.
int StoredValue(const std::string& text, int highest) {
    return static_cast<int>(std::clamp<long long>(ReadWholeNumber(text), 0, highest));
}

} // namespace

std::string SoundPresetsFile::ReadSoundSetting(std::string_view section, std::string_view key,
                                               std::string_view defaultValue) const {
    return ReadProfileSetting(file_, section, key, defaultValue);
}

std::optional<std::string> PresetNameRefusal(std::string_view name) {
    // The trimming serves this test only; the caller's name is left as it was typed.
    if (TrimProfileBlanks(name).empty())
        return "Type a name for the sound into the Sound: box first.";
    if (name.find_first_of("\r\n") != std::string_view::npos || name.find(']') != name.npos)
        return "A sound's name cannot hold a line break or \"]\".";
    return std::nullopt;
}

// Gathers all ten entries first, so that a single call writes them. The name is not checked here:
// the caller asks PresetNameRefusal beforehand.
bool SavePreset(const SoundPresetsFile& file, std::string_view name, const SoundPreset& preset) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t n = 0; n < preset.frequencies.size(); ++n) {
        entries.emplace_back(Key("Freq", n), std::to_string(preset.frequencies[n]));
        entries.emplace_back(Key("Vol", n), std::to_string(preset.volumes[n]));
    }
    return WriteProfileStrings(file.Path(), name, entries);
}

// An unknown name is no error: each key falls back to "0", so the result equals a preset saved
// with all zeros, and the caller cannot tell the two apart.
SoundPreset LoadPreset(const SoundPresetsFile& file, std::string_view name) {
    SoundPreset preset;
    for (std::size_t n = 0; n < preset.frequencies.size(); ++n) {
        preset.frequencies[n] =
            StoredValue(file.ReadSoundSetting(name, Key("Freq", n), "0"), HighestFrequency);
        preset.volumes[n] =
            StoredValue(file.ReadSoundSetting(name, Key("Vol", n), "0"), HighestVolume);
    }
    return preset;
}

std::string PresetNotSavedMessage(const std::filesystem::path& file) {
    return "The sound could not be saved to " + file.string() +
           ". Check that the folder can be written to and that the disk is not full.";
}
