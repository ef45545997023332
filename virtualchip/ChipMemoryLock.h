// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// One owner at a time of a data folder's chip memory: two virtual chips saving into the same
// VirtualChip.bin would undo each other's writes. The owner holds a write lock (fcntl) on
// VirtualChip.bin.lock beside it, a file of its own because each save replaces VirtualChip.bin
// itself. The system drops the lock when its process ends, however it ends.
//
// A process's fcntl locks do not keep its own chips apart, and closing any descriptor of the
// file would drop them: so each lock file is opened once in a process, in a registry here, and
// a second chip of the same process finds it there and is told that this process holds it.
class ChipMemoryLock {
  public:
    explicit ChipMemoryLock(const std::filesystem::path& memoryFile);
    ~ChipMemoryLock();
    ChipMemoryLock(const ChipMemoryLock&) = delete;
    ChipMemoryLock& operator=(const ChipMemoryLock&) = delete;

    // The process that held the memory when this lock was made, when it was not this one;
    // nothing when this one owns it. A lock file that cannot be made (its folder cannot be
    // written) owns it too: the memory's own save then tells why it failed.
    [[nodiscard]] std::optional<long> Holder() const { return holder_; }

  private:
    std::string key_; // the lock file, as the registry knows it; empty when not registered
    std::optional<long> holder_;
};

// The process holding the memory kept in `memoryFile`, when another process holds it;
// nothing when none does (or this process does).
[[nodiscard]] std::optional<long> ChipMemoryHolder(const std::filesystem::path& memoryFile);

// "the virtual chip's memory in FOLDER is in use by process N".
[[nodiscard]] std::string ChipMemoryInUseMessage(const std::filesystem::path& memoryFile,
                                                 long holder);
