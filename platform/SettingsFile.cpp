#include "platform/SettingsFile.h"

#include "platform/LineRate.h"
#include "platform/ProfileFile.h"

#include <string>

namespace {

// The stored default is text; it names the line's one default rate.
constexpr int RateOfText(std::string_view text) {
    // Each digit shifts the rate one decimal place: "9600" runs through 9, 96 and 960 to 9600.
    // Nothing checks for other characters, so this suits only the constant below.
    int rate = 0;
    for (const char digit : text)
        rate = rate * 10 + (digit - '0');
    return rate;
}
// The default exists as text here and as a number for the line; changing only one of them stops
// the build.
static_assert(RateOfText(SettingsFile::DefaultBaudRate) == DefaultBaudRate);

constexpr std::string_view PortKey = "Port";
constexpr std::string_view FlowControlKey = "FlowControl";
constexpr std::string_view BaudRateKey = "BaudRate";
constexpr std::string_view DefaultFlowControl = "1";

} // namespace

std::string SettingsFile::ReadIniSetting(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const {
    return ReadProfileSetting(file_, section, key, defaultValue);
}

void SettingsFile::WriteIniSetting(std::string_view section, std::string_view key,
                                   std::string_view value) {
    // As with the profile functions, nothing is reported: a failed write keeps the old file.
    (void)WriteProfileString(file_, section, key, value);
}

void SettingsFile::WriteIniSetting(std::string_view section, std::string_view key,
                                   long long value) {
    // The temporary string lives until the whole call returns, so the view stays valid throughout
    // the write.
    WriteIniSetting(section, key, std::string_view(std::to_string(value)));
}

void SettingsFile::WriteIniSetting(std::string_view section, std::string_view key, bool value) {
    WriteIniSetting(section, key, TextOf(value));
}

void SettingsFile::WriteIniSettings(
    std::string_view section, const std::vector<std::pair<std::string, std::string>>& values) {
    // As with the profile functions, nothing is reported: a failed write keeps the old file.
    (void)WriteProfileStrings(file_, section, values);
}

std::string SettingsFile::Port() const {
    return ReadIniSetting(SerialSection, PortKey, DefaultPort);
}

void SettingsFile::SetPort(std::string_view portText) {
    WriteIniSetting(SerialSection, PortKey, portText);
}

bool SettingsFile::FlowControl() const {
    return FlowControlTicked(ReadIniSetting(SerialSection, FlowControlKey, DefaultFlowControl));
}

// The int picks the whole-number overload. Passing the bool itself would store "False" for an
// unticked box, which FlowControlTicked reads as ticked because its first character is not '0'.
void SettingsFile::SetFlowControl(bool ticked) {
    // A check box state is stored as its number, not as "True"/"False".
    WriteIniSetting(SerialSection, FlowControlKey, ticked ? 1 : 0);
}

std::string SettingsFile::BaudRate() const {
    return ReadIniSetting(SerialSection, BaudRateKey, DefaultBaudRate);
}

void SettingsFile::SetBaudRate(std::string_view rate) {
    WriteIniSetting(SerialSection, BaudRateKey, rate);
}

bool FlowControlTicked(std::string_view stored) {
    // One leading sign is skipped, so "-0" is judged by its "0" alone. An empty text or a bare
    // sign leaves no digits and counts as ticked, as does "01" through its '1'.
    std::size_t i = (!stored.empty() && (stored[0] == '+' || stored[0] == '-')) ? 1 : 0;
    if (i == stored.size())
        return true;
    for (; i < stored.size(); ++i)
        if (stored[i] != '0')
            return true;
    return false;
}
