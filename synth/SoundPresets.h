// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The sound presets file "QVSounds.txt": one profile section per preset name, holding the
// frequency ("Freq1" to "Freq5") and volume ("Vol1" to "Vol5") of the five oscillators.
// Nothing is cached; every read goes to the file. Names match without regard to letter case.
class SoundPresetsFile {
  public:
    explicit SoundPresetsFile(std::filesystem::path file) : file_(std::move(file)) {}

    // The key's value without blanks around it; the default when the file, section or key is
    // missing or the value is empty.
    [[nodiscard]] std::string ReadSoundSetting(std::string_view section, std::string_view key,
                                               std::string_view defaultValue) const;

    [[nodiscard]] const std::filesystem::path& Path() const { return file_; }

  private:
    std::filesystem::path file_;
};

// What a preset holds: oscillator n's frequency and volume at index n - 1.
struct SoundPreset {
    std::array<int, 5> frequencies{};
    std::array<int, 5> volumes{};
    bool operator==(const SoundPreset&) const = default;
};

// Why a name cannot be saved under, as the message the user sees; nothing for a good name.
// An empty name (blanks count as none, the file ignores them around names), a line break or
// "]" could not be read back as a section of its own.
[[nodiscard]] std::optional<std::string> PresetNameRefusal(std::string_view name);

// Writes the ten keys in the order Freq1, Vol1, Freq2 ... Vol5 with one replacement of the
// file, so a failed save leaves the old file, and with it the old preset, as it was.
[[nodiscard]] bool SavePreset(const SoundPresetsFile& file, std::string_view name,
                              const SoundPreset& preset);

// Reads the preset: a missing name, key or value reads as 0; a hand-edited value as the
// number at its start, rounded halves to even and capped to the slider's range.
[[nodiscard]] SoundPreset LoadPreset(const SoundPresetsFile& file, std::string_view name);

// The message after a save that failed.
[[nodiscard]] std::string PresetNotSavedMessage(const std::filesystem::path& file);
