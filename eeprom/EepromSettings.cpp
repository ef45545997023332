// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/EepromSettings.h"

#include "files/SettingsFile.h"
#include "text/NumberReading.h"

#include <cctype>

namespace {

// Moves the EEPROM phrases and the event configuration between their structures and the keys of
// one settings section. Loading takes a snapshot of the file and reads each key from it with a
// default; saving first builds the list of keys and texts and then hands it over in one write. The
// reading and writing halves must use the same key names, or saved values come back as defaults.
constexpr std::string_view Section = EepromSection;

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string Key(const char* stem, int number) {
    return stem + std::to_string(number);
}

// The casts to unsigned char are needed because tolower is undefined for negative char values
// other than EOF.
bool SameLetters(const std::string& text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// A missing key reads as "0", and a text that is no valid box value also ends as unticked.
int ReadBox(const SettingsFile::Snapshot& settings, const char* stem, int row) {
    return ReadBoxValue(settings.ReadIniSetting(Section, Key(stem, row), "0"), Unticked);
}

} // namespace

void SaveEepromPhrase(SettingsFile& settings, int number, std::string_view text) {
    settings.WriteIniSetting(Section, Key("Phrase", number), text);
}

// Each load reads the file once for all its keys: a large settings file is parsed once, not
// once a key.
EepromPhrases LoadEepromPhrases(const SettingsFile& file) {
    const SettingsFile::Snapshot settings = file.Read();
    EepromPhrases phrases;
    for (int i = 0; i < PhraseCount; ++i)
        phrases[static_cast<std::size_t>(i)] =
            settings.ReadIniSetting(Section, Key("Phrase", i), "");
    return phrases;
}

void SaveEepromPhrases(SettingsFile& settings, const EepromPhrases& phrases) {
    settings.WriteIniSettings(Section, EepromPhraseEntries(phrases));
}

Entries EepromPhraseEntries(const EepromPhrases& phrases) {
    Entries entries;
    for (int i = 0; i < PhraseCount; ++i)
        entries.emplace_back(Key("Phrase", i), phrases[static_cast<std::size_t>(i)]);
    return entries;
}

// Text that is not a number alone is turned away first; the whole number is then checked against 0
// to 2. With a default of 1, a stored "7" gives 1.
int ReadBoxValue(const std::string& stored, int defaultValue) {
    if (!ReadNumberAlone(stored))
        return defaultValue;
    const long long value = ReadWholeNumber(stored);
    return value >= Unticked && value <= Greyed ? static_cast<int>(value) : defaultValue;
}

// "False" needs no case of its own: it is not a number, so it falls through to false. "tRUE" and
// "2" are true.
bool ReadOptionValue(const std::string& stored) {
    if (SameLetters(stored, "True"))
        return true;
    const auto number = ReadNumberAlone(stored);
    return number && *number != 0;
}

EventSettings LoadEventSettings(const SettingsFile& file) {
    return ReadEventSettings(file.Read());
}

EventSettings ReadEventSettings(const SettingsFile::Snapshot& settings) {
    EventSettings event;
    for (int k = 0; k < EventRowCount; ++k) {
        EventRow& row = event.Rows[static_cast<std::size_t>(k)];
        row.Play = ReadBox(settings, "Play", k);
        // The power-up row has no such keys; its three boxes keep the unticked state that EventRow
        // starts with.
        if (k < InputEventCount) {
            row.Clear = ReadBox(settings, "Clear", k);
            row.Restart = ReadBox(settings, "Restart", k);
            // This spelling is the key in the file, shared with EventSettingsEntries; changing it
            // would make stored values read as 0.
            row.Interrupt = ReadBox(settings, "Interupt", k);
        }
        row.PhraseToPlay = settings.ReadIniSetting(Section, Key("PhraseToPlay", k), "0");
    }
    // Each button is read by its own key, so a file can leave both buttons of a pair unselected.
    for (int i = 0; i < OptionButtonCount; ++i)
        event.Options[static_cast<std::size_t>(i)] =
            ReadOptionValue(settings.ReadIniSetting(Section, OptionTag(i), "0"));
    // Unlike the other boxes this one defaults to ticked, both for a missing key and for an
    // unusable value.
    event.AutoSilence = ReadBoxValue(settings.ReadIniSetting(Section, "AutoSilence", "1"), Ticked);
    return event;
}

void SaveEventSettings(SettingsFile& settings, const EventSettings& event) {
    settings.WriteIniSettings(Section, EventSettingsEntries(event));
}

// The order here is the order of writing: the input events row by row, power-up, the option
// buttons, auto silence. A greyed box is written as "2" and so survives a save and a load. The SCP
// node is left out.
Entries EventSettingsEntries(const EventSettings& event) {
    Entries entries;
    auto box = [&](const char* stem, int row, int value) {
        entries.emplace_back(Key(stem, row), std::to_string(value));
    };
    for (int k = 0; k < InputEventCount; ++k) {
        const EventRow& row = event.Rows[static_cast<std::size_t>(k)];
        box("Play", k, row.Play);
        box("Clear", k, row.Clear);
        box("Restart", k, row.Restart);
        box("Interupt", k, row.Interrupt);
        entries.emplace_back(Key("PhraseToPlay", k), row.PhraseToPlay);
    }
    // Only the two values this row uses are written.
    const EventRow& powerUp = event.Rows[PowerUpRow];
    box("Play", PowerUpRow, powerUp.Play);
    entries.emplace_back(Key("PhraseToPlay", PowerUpRow), powerUp.PhraseToPlay);
    for (int i = 0; i < OptionButtonCount; ++i)
        entries.emplace_back(OptionTag(i),
                             SettingsFile::TextOf(event.Options[static_cast<std::size_t>(i)]));
    entries.emplace_back("AutoSilence", std::to_string(event.AutoSilence));
    return entries;
}
