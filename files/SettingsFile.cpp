// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SettingsFile.h"

#include "chipfacts/LineRates.h"
#include "files/Dialogs.h"
#include "files/ProfileFile.h"

#include <string>

namespace {

// The stored default is text; it names the line's one default rate.
constexpr int RateOfText(std::string_view text) {
    // Each digit shifts the rate one decimal place: "300" goes through 3 and 30 to 300. There is
    // no check for other characters, so the text must be digits only.
    int rate = 0;
    for (const char digit : text)
        rate = rate * 10 + (digit - '0');
    return rate;
}
// The default exists as text in the class and as a number outside it; the build stops when one is
// changed without the other.
static_assert(RateOfText(SettingsFile::DefaultBaudRate) == DefaultBaudRate);

constexpr std::string_view PortKey = "Port";
constexpr std::string_view FlowControlKey = "FlowControl";
constexpr std::string_view BaudRateKey = "BaudRate";
constexpr std::string_view DefaultFlowControl = "1";
constexpr std::string_view SayProposalsKey = "SayProposals";

} // namespace

// Each call reads and parses the file again, so a change made by another program is seen at once.
// An empty stored value gives the default too.
std::string SettingsFile::ReadIniSetting(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const {
    return ReadProfileSetting(file_, section, key, defaultValue);
}

// The caller gets no result here; a failure with a reason is kept by Wrote until TakeWriteFailure
// hands it out.
void SettingsFile::WriteIniSetting(std::string_view section, std::string_view key,
                                   std::string_view value) {
    std::string failure;
    const bool written = WriteProfileString(file_, section, key, value, &failure);
    Wrote(written, failure);
}

void SettingsFile::WriteIniSetting(std::string_view section, std::string_view key,
                                   long long value) {
    // The temporary string lives until the whole call has returned, so the view into it stays
    // valid during the write.
    WriteIniSetting(section, key, std::string_view(std::to_string(value)));
}

void SettingsFile::WriteIniSetting(std::string_view section, std::string_view key, bool value) {
    WriteIniSetting(section, key, TextOf(value));
}

// False does not mean that nothing was written: when one key is refused, the others still go into
// the file.
bool SettingsFile::WriteIniSettings(
    std::string_view section, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string failure;
    const bool written = WriteProfileStrings(file_, section, values, &failure);
    Wrote(written, failure);
    return written;
}

void SettingsFile::WriteChangedIniSettings(
    SectionAsRead& asRead, const std::vector<std::pair<std::string, std::string>>& current) {
    // With Port and FlowControl read as "A" and "1", and "B" and "1" now current, only Port is
    // written. When nothing differs the file is not touched at all.
    const auto changed = asRead.Changed(current);
    if (changed.empty())
        return;
    // A write that failed left the old values: the keys stay changed, for a later save.
    if (WriteIniSettings(asRead.Section(), changed))
        asRead.Wrote(changed);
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

void SettingsFile::SetFlowControl(bool ticked) {
    // A check box state is stored as its number, not as "True"/"False".
    WriteIniSetting(SerialSection, FlowControlKey, ticked ? 1 : 0);
}

// The default "1" makes a missing or empty setting read as on.
bool SettingsFile::SayProposals() const {
    return FlowControlTicked(ReadIniSetting(DictionarySettingsSection, SayProposalsKey, "1"));
}

void SettingsFile::SetSayProposals(bool on) {
    WriteIniSetting(DictionarySettingsSection, SayProposalsKey, on ? 1 : 0);
}

// Both keys go in with one replacement of the file, so a reader does not find the new port beside
// the old flow control. The result is dropped because Wrote has already kept any failure.
void SettingsFile::SetSerialSettings(std::string_view portText, bool flowTicked) {
    WriteIniSettings(SerialSection, SerialSettingsEntries(portText, flowTicked));
}

// SectionAsRead compares values as text, so an unchanged setting must come out in the same form
// each time, or it would count as changed.
std::vector<std::pair<std::string, std::string>>
SettingsFile::SerialSettingsEntries(std::string_view portText, bool flowTicked) {
    // A check box state is stored as its number, not as "True"/"False".
    return {{std::string(PortKey), std::string(portText)},
            {std::string(FlowControlKey), flowTicked ? "1" : "0"}};
}

// Only the first failure is kept until it is taken; later ones do not replace it, and a later
// successful write does not clear it.
void SettingsFile::Wrote(bool written, const std::string& failure) {
    // A refused key name leaves no reason: the file itself was fine, and the names are the
    // program's own.
    if (!written && !failure.empty() && !writeFailure_)
        writeFailure_ = file_.string() + ": " + failure;
}

std::optional<std::string> SettingsFile::TakeWriteFailure() {
    std::optional<std::string> failure = std::move(writeFailure_);
    // Moving from an optional leaves it engaged, so without the reset the next call would report a
    // failure again and Wrote would refuse to store a new one.
    writeFailure_.reset();
    return failure;
}

// Taking the failure clears it, so one failure is shown once, however often this is called; with
// none stored no box appears.
void TellSettingsNotSaved(SettingsFile& settings, Dialogs& dialogs) {
    if (const std::optional<std::string> failure = settings.TakeWriteFailure())
        dialogs.Ask("The settings could not be saved: " + *failure, "Tellomat", DialogButtons::OK);
}

// The text comes back as stored, with no check that it is a number or a usable rate.
std::string SettingsFile::BaudRate() const {
    return ReadIniSetting(SerialSection, BaudRateKey, DefaultBaudRate);
}

void SettingsFile::SetBaudRate(std::string_view rate) {
    WriteIniSetting(SerialSection, BaudRateKey, rate);
}

// Reads as unticked only when zeros alone follow an optional sign: "0", "-0" and "000" give false,
// while "2", "-1", "0.0" and "abc" give true.
bool FlowControlTicked(std::string_view stored) {
    std::size_t i = (!stored.empty() && (stored[0] == '+' || stored[0] == '-')) ? 1 : 0;
    // Nothing is left after the sign, as in "" or "+"; without this test the loop would find no
    // other character and the answer would be false.
    if (i == stored.size())
        return true;
    for (; i < stored.size(); ++i)
        if (stored[i] != '0')
            return true;
    return false;
}
