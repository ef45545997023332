// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/ProfileFile.h"
#include "files/SectionAsRead.h"
#include "serial/SerialPortName.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The settings file: sections "Serial", "EEPROM" and "Dictionary". Nothing is cached; every read
// goes to the file, so what one window writes the next read anywhere sees.
class Dialogs;

class SettingsFile {
  public:
    explicit SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

    // The key's value without blanks around it; the default when the file, section or key is
    // missing or the value is empty.
    [[nodiscard]] std::string ReadIniSetting(std::string_view section, std::string_view key,
                                             std::string_view defaultValue) const;

    // The file read once, for a window that reads many keys: each read answers as
    // ReadIniSetting would have when the snapshot was taken.
    class Snapshot {
      public:
        explicit Snapshot(const std::filesystem::path& file) : file_(file) {}
        explicit Snapshot(ProfileSnapshot read) : file_(std::move(read)) {}
        [[nodiscard]] std::string ReadIniSetting(std::string_view section, std::string_view key,
                                                 std::string_view defaultValue) const {
            return file_.ReadSetting(section, key, defaultValue);
        }

      private:
        ProfileSnapshot file_;
    };
    [[nodiscard]] Snapshot Read() const { return Snapshot(file_); }

    // Values in their text form: texts as they stand, whole numbers in decimal, true/false
    // as "True"/"False". A failed write leaves the old file as it was and is kept, to be
    // told (TellSettingsNotSaved) when the window that wrote closes.
    void WriteIniSetting(std::string_view section, std::string_view key, std::string_view value);
    void WriteIniSetting(std::string_view section, std::string_view key, const char* value) {
        WriteIniSetting(section, key, std::string_view(value));
    }
    void WriteIniSetting(std::string_view section, std::string_view key, long long value);
    void WriteIniSetting(std::string_view section, std::string_view key, int value) {
        WriteIniSetting(section, key, static_cast<long long>(value));
    }
    void WriteIniSetting(std::string_view section, std::string_view key, bool value);
    // Several keys of one section in their text form, as written one after another, with
    // one replacement of the file: a window saving many keys on closing waits for one flush
    // to the disk, not one a key. False when the write failed (or refused a key).
    bool WriteIniSettings(std::string_view section,
                          const std::vector<std::pair<std::string, std::string>>& values);
    // Of the window's `current` keys only those that differ from what it read or last wrote
    // (`asRead`, which then holds them), in one replacement of the file; nothing at all when
    // none differs.
    void WriteChangedIniSettings(SectionAsRead& asRead,
                                 const std::vector<std::pair<std::string, std::string>>& current);
    // The text form of true and false.
    [[nodiscard]] static std::string_view TextOf(bool value) { return value ? "True" : "False"; }

    // Section "Serial".
    static constexpr std::string_view SerialSection = "Serial";
    // A first start uses the program's own virtual chip: on Linux port 1 names a legacy port
    // that is rarely the chip's, and a new user sees at once what the chip is sent.
    static constexpr std::string_view DefaultPort = VirtualChipPortName;
    static constexpr std::string_view DefaultBaudRate = "9600";

    // "Port": the port box's text as the user typed it, read as a port only when it opens.
    [[nodiscard]] std::string Port() const;
    void SetPort(std::string_view portText);

    // "FlowControl": whether the flow box is ticked, stored as "1" or "0" (FlowControlTicked
    // reads it).
    [[nodiscard]] bool FlowControl() const;
    void SetFlowControl(bool ticked);

    // "Port" and "FlowControl" together, with one replacement of the file, so that a program
    // killed while saving never leaves one of them new and the other old.
    void SetSerialSettings(std::string_view portText, bool flowTicked);
    // The two keys as the main window writes them, for SectionAsRead.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>>
    SerialSettingsEntries(std::string_view portText, bool flowTicked);

    // "BaudRate": the rate the port opens at, as text ("2400", "4800", "9600", "19200" when
    // the baud rate window wrote it; a hand-edited file may hold anything).
    [[nodiscard]] std::string BaudRate() const;
    void SetBaudRate(std::string_view rate);

    // Section "Dictionary", key "SayProposals": whether words the dictionary lacks are said by
    // their proposals, stored as "1" or "0" and read as FlowControl is, on when absent.
    static constexpr std::string_view DictionarySettingsSection = "Dictionary";
    [[nodiscard]] bool SayProposals() const;
    void SetSayProposals(bool on);

    [[nodiscard]] const std::filesystem::path& Path() const { return file_; }

    // Why a write since the last call failed, as "FILE: REASON" (the first such failure);
    // nothing when all of them succeeded. Taking it forgets it.
    [[nodiscard]] std::optional<std::string> TakeWriteFailure();

  private:
    void Wrote(bool written, const std::string& failure);

    std::filesystem::path file_;
    std::optional<std::string> writeFailure_;
};

// After a window's settings writes: when one of them failed, says so once, "The settings
// could not be saved: FILE: REASON", titled "Tellomat". The old values stay in the file.
void TellSettingsNotSaved(SettingsFile& settings, Dialogs& dialogs);

// How a stored "FlowControl" value ticks the flow box: only a whole number 0 ("0", "00",
// "+0", "-0") leaves it unticked; anything else a hand-edited file may hold falls back to the
// default, ticked.
[[nodiscard]] bool FlowControlTicked(std::string_view stored);
