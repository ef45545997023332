#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The settings file: sections "Serial" and "EEPROM". Nothing is cached; every read goes to
// the file, so what one window writes the next read anywhere sees.
class SettingsFile {
  public:
    explicit SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

    // The key's value without blanks around it; the default when the file, section or key is
    // missing or the value is empty.
    [[nodiscard]] std::string ReadIniSetting(std::string_view section, std::string_view key,
                                             std::string_view defaultValue) const;

    // Values in their text form: texts as they stand, whole numbers in decimal, true/false
    // as "True"/"False". A failed write leaves the old file as it was.
    void WriteIniSetting(std::string_view section, std::string_view key,
                         std::string_view value) const;
    void WriteIniSetting(std::string_view section, std::string_view key, const char* value) const {
        WriteIniSetting(section, key, std::string_view(value));
    }
    void WriteIniSetting(std::string_view section, std::string_view key, long long value) const;
    void WriteIniSetting(std::string_view section, std::string_view key, int value) const {
        WriteIniSetting(section, key, static_cast<long long>(value));
    }
    void WriteIniSetting(std::string_view section, std::string_view key, bool value) const;

    [[nodiscard]] const std::filesystem::path& Path() const { return file_; }

  private:
    std::filesystem::path file_;
};
