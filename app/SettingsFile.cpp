/*
 * Passes each read and write of a setting to the profile-file functions with the stored path, the
 * number and true/false forms first turning their value into text for the one overload that
 * writes.
 */
#include "app/SettingsFile.h"

#include "platform/ProfileFile.h"

#include <string>

std::string SettingsFile::ReadIniSetting(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const {
    std::string value = ReadProfileString(file_, section, key, "");
    // Trailing NULs go before the test for empty, so a value of NULs alone also gives the default.
    while (!value.empty() && value.back() == '\0')
        value.pop_back();
    if (value.empty())
        return std::string(defaultValue);
    return value;
}

void SettingsFile::WriteIniSetting(std::string_view section, std::string_view key,
                                   std::string_view value) const {
    // As with the profile functions, nothing is reported: a failed write keeps the old file.
    (void)WriteProfileString(file_, section, key, value);
}

void SettingsFile::WriteIniSetting(std::string_view section, std::string_view key,
                                   long long value) const {
    // The temporary string lives until the call returns, so the view stays valid.
    WriteIniSetting(section, key, std::string_view(std::to_string(value)));
}

void SettingsFile::WriteIniSetting(std::string_view section, std::string_view key,
                                   bool value) const {
    WriteIniSetting(section, key, std::string_view(value ? "True" : "False"));
}
