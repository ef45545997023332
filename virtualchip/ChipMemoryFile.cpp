// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualchip/ChipMemoryFile.h"

#include "files/AtomicFile.h"

#include <algorithm>
#include <system_error>

// Keeps the newest chip memory on disk through one background thread. Keep stores a copy in
// pending_ and wakes Run, which takes it out, writes the file with the mutex released and records
// the outcome for Flush and TakeWriteFailure. mutex_ guards the state they share, and changed_
// wakes both the writer and those waiting in Flush. The thread starts in the initializer list, so
// thread_ must stay the last member declared, after everything Run uses.
ChipMemoryFile::ChipMemoryFile(std::filesystem::path file)
    : file_(std::move(file)), lock_(file_), thread_([this] { Run(); }) {}

std::optional<std::string> ChipMemoryFile::InUseElsewhere() const {
    if (const std::optional<long> holder = lock_.Holder())
        return ChipMemoryInUseMessage(file_, *holder);
    return std::nullopt;
}

// Run looks at pending_ before it returns, so the join waits for a last write. lock_ is destroyed
// after the join, so ownership lasts until that write has ended.
ChipMemoryFile::~ChipMemoryFile() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::optional<std::string> ChipMemoryFile::FreshStartReasonOf(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size == ChipMemorySize)
        return std::nullopt;
    return file.string() + " holds " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
           ", not the chip's " + std::to_string(ChipMemorySize) +
           ": the virtual chip starts with a fresh memory (every byte 255), and its first memory "
           "write replaces the file";
}

std::optional<ChipMemory> ChipMemoryFile::Load() {
    // A file of another size holds no memory of the chip's: it is not read, however large.
    if (std::optional<std::string> reason = FreshStartReasonOf(file_)) {
        std::lock_guard lock(mutex_);
        freshStartReason_ = std::move(reason);
        return std::nullopt;
    }
    return ReadChipMemory(file_);
}

std::optional<ChipMemory> ReadChipMemory(const std::filesystem::path& file) {
    if (ChipMemoryFile::FreshStartReasonOf(file))
        return std::nullopt;
    const FileRead read = ReadRegularFile(file);
    // The size is tested again on the bytes read, because the file can change after the first look
    // and the copy below fills a fixed array.
    if (read.state != FileReadState::Read || read.content.size() != ChipMemorySize)
        return std::nullopt;
    ChipMemory memory{};
    std::copy(read.content.begin(), read.content.end(), memory.begin());
    return memory;
}

std::optional<std::string> ChipMemoryFile::FreshStartReason() const {
    std::lock_guard lock(mutex_);
    return freshStartReason_;
}

void ChipMemoryFile::Keep(const ChipMemory& memory) {
    {
        std::lock_guard lock(mutex_);
        // InUseElsewhere does not take mutex_, so it can be called with the mutex held.
        if (const std::optional<std::string> inUse = InUseElsewhere()) {
            if (!failure_)
                failure_ = *inUse;
            return;
        }
        pending_ = memory;
    }
    changed_.notify_all();
}

void ChipMemoryFile::Flush() {
    std::unique_lock lock(mutex_);
    // Both conditions are needed: during a write pending_ is already empty and only writing_ shows
    // the work.
    changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::optional<std::string> ChipMemoryFile::TakeWriteFailure() {
    std::lock_guard lock(mutex_);
    std::optional<std::string> failure = std::move(failure_);
    // A moved-from optional still holds a value, so without the reset the next call would report a
    // failure again.
    failure_.reset();
    return failure;
}

void ChipMemoryFile::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || pending_; });
        // What is still to be written goes out before the end.
        if (!pending_)
            return;
        // Copied out before unlocking, so that Keep can hand over a newer memory during the write;
        // the next round writes that one.
        const ChipMemory memory = *pending_;
        pending_.reset();
        writing_ = true;
        lock.unlock();

        // The folder is made on first use, as the windows make it at start, so that a first
        // run from the command line can keep the memory too.
        std::error_code ignored;
        if (!file_.parent_path().empty())
            std::filesystem::create_directories(file_.parent_path(), ignored);
        std::string reason;
        const bool written = WriteFileAtomically(
            file_, std::string_view(reinterpret_cast<const char*>(memory.data()), memory.size()),
            &reason);

        lock.lock();
        writing_ = false;
        if (written)
            freshStartReason_.reset();
        if (!written && !failure_)
            failure_ = file_.string() + ": " + reason;
        changed_.notify_all();
    }
}
