// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "eeprom/EepromImage.h"
#include "eeprom/EventConfiguration.h"

#include "files/SettingsFile.h"

#include <string>
#include <utility>
#include <vector>

// The EEPROM editor's phrases and the event configuration in section "EEPROM" of the
// settings file. Each save writes all its keys with one replacement of the file.

// The section of the settings file the EEPROM windows keep their keys in.
inline constexpr std::string_view EepromSection = "EEPROM";

// "Phrase0" to "Phrase15", default "", each text as it stands.
[[nodiscard]] EepromPhrases LoadEepromPhrases(const SettingsFile& settings);
void SaveEepromPhrases(SettingsFile& settings, const EepromPhrases& phrases);
// The sixteen keys as they are written, in order.
[[nodiscard]] std::vector<std::pair<std::string, std::string>>
EepromPhraseEntries(const EepromPhrases& phrases);
// Stores one phrase (0 to 15) alone; a failure is kept in the settings file's TakeWriteFailure.
void SaveEepromPhrase(SettingsFile& settings, int number, std::string_view text);

// For each row k "Play" k (rows 0 to 16), "Clear", "Restart" and "Interupt" k (rows 0 to
// 15), values "0", "1" or "2", default "0"; "PhraseToPlay" k, default "0", the text as it
// stands; each option button's tag, "True" or "False", default "0"; "AutoSilence", default
// "1". The SCP node is not stored: it is "0" after every load.
[[nodiscard]] EventSettings LoadEventSettings(const SettingsFile& settings);
void SaveEventSettings(SettingsFile& settings, const EventSettings& event);

// The same two steps on a settings file read already, and as the keys to write, in the order
// they are written.
[[nodiscard]] EventSettings ReadEventSettings(const SettingsFile::Snapshot& settings);
[[nodiscard]] std::vector<std::pair<std::string, std::string>>
EventSettingsEntries(const EventSettings& event);

// How a stored box value reads: 0, 1 or 2 (a number that rounds to one of them); anything
// else is the key's default.
[[nodiscard]] int ReadBoxValue(const std::string& stored, int defaultValue);

// How a stored option reads: "True" or "False" in any letter case, or a number (true when
// not 0); anything else is false, the default "0".
[[nodiscard]] bool ReadOptionValue(const std::string& stored);
