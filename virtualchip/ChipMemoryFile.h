// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipReadBack.h"
#include "virtualchip/ChipMemoryLock.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// What is told when the memory could not be kept, with the failure ("FILE: REASON"): as a
// sentence of its own in the windows, and after "tellomat SUB: " on the command line.
[[nodiscard]] inline std::string ChipMemoryNotSaved(std::string_view failure,
                                                    bool sentence = true) {
    return std::string(sentence ? "The" : "the") +
           " virtual chip's memory could not be saved: " + std::string(failure);
}

// The virtual chip's memory kept between runs: its 256 bytes as they stand, in a file of the
// program's folder, so that what one run stores (the windows' EEPROM editor, `eeprom write`
// on the command line) the next one plays.
//
// A write goes to a thread of its own, because a safe replacement waits for the disk and the
// chip's thread must keep to the line: the newest memory handed over replaces one not yet
// written, and the file always ends with the last one. Going away writes what is still to be
// written.
//
// The memory has one owner at a time (ChipMemoryLock), taken when this is made and held until
// it goes. A chip that finds another owner runs on a copy of the file that it does not save:
// its writes are not kept, and the first of them is told as a write failure.
class ChipMemoryFile {
  public:
    explicit ChipMemoryFile(std::filesystem::path file);
    ~ChipMemoryFile();
    ChipMemoryFile(const ChipMemoryFile&) = delete;
    ChipMemoryFile& operator=(const ChipMemoryFile&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return file_; }

    // "the virtual chip's memory in FOLDER is in use by process N" when another chip owned
    // the memory as this was made; nothing when this one owns it.
    [[nodiscard]] std::optional<std::string> InUseElsewhere() const;

    // The memory the file holds; nothing when there is no regular file of exactly the
    // memory's size that can be read (a missing, short or odd file, a FIFO or a folder),
    // so that the chip starts from a fresh memory. The size is looked at first: a file of
    // another size is not read at all, however large.
    [[nodiscard]] std::optional<ChipMemory> Load();

    // Why the chip started from a fresh memory although a file was there (one of another
    // size), in words, as long as the file stands as it was found: the first memory write
    // replaces it. Nothing otherwise.
    [[nodiscard]] std::optional<std::string> FreshStartReason() const;

    // The same for a file not loaded yet: what a chip starting from it now would be told.
    [[nodiscard]] static std::optional<std::string>
    FreshStartReasonOf(const std::filesystem::path& file);

    // Has the memory written, atomically, soon; returns at once.
    void Keep(const ChipMemory& memory);

    // Waits until what was handed over is written (or failed).
    void Flush();

    // Why a write since the last call failed, as "FILE: REASON" (the first such failure);
    // nothing when all succeeded. Taking it forgets it. Something at the path that is not a
    // regular file is never replaced, and that is told here too.
    [[nodiscard]] std::optional<std::string> TakeWriteFailure();

  private:
    void Run();

    std::filesystem::path file_;
    ChipMemoryLock lock_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<ChipMemory> pending_;
    bool writing_ = false;
    bool stop_ = false;
    std::optional<std::string> failure_;
    std::optional<std::string> freshStartReason_;
    std::thread thread_;
};

// The memory a file holds, as ChipMemoryFile::Load reads it, for a reader that keeps nothing
// (the WAV of what the virtual chip would play).
[[nodiscard]] std::optional<ChipMemory> ReadChipMemory(const std::filesystem::path& file);
