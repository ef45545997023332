// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualchip/ChipMemoryLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, int> held; // lock file, its one descriptor in this process
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::filesystem::path LockFileOf(const std::filesystem::path& memoryFile) {
    std::filesystem::path lock = memoryFile;
    lock += ".lock";
    return lock;
}

std::string KeyOf(const std::filesystem::path& lockFile) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::weakly_canonical(lockFile, ignored);
    return (absolute.empty() ? lockFile : absolute).string();
}

struct flock WholeFile(short type) {
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = 0;
    region.l_len = 0;
    return region;
}

// The process holding a lock on the open file, when another holds one.
std::optional<long> OtherHolder(int descriptor) {
    struct flock region = WholeFile(F_WRLCK);
    if (fcntl(descriptor, F_GETLK, &region) != 0 || region.l_type == F_UNLCK)
        return std::nullopt;
    return static_cast<long>(region.l_pid);
}

} // namespace

ChipMemoryLock::ChipMemoryLock(const std::filesystem::path& memoryFile) {
    const std::filesystem::path lockFile = LockFileOf(memoryFile);
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.mutex);
    const std::string key = KeyOf(lockFile);
    if (registry.held.contains(key)) {
        holder_ = static_cast<long>(getpid());
        return;
    }
    // The folder is made here as the memory's first save would make it.
    std::error_code ignored;
    if (!lockFile.parent_path().empty())
        std::filesystem::create_directories(lockFile.parent_path(), ignored);
    const int descriptor = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return;
    // The holder may let go between the try and the question: then it is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct flock region = WholeFile(F_WRLCK);
        if (fcntl(descriptor, F_SETLK, &region) == 0) {
            registry.held.emplace(key, descriptor);
            key_ = key;
            return;
        }
        if (errno != EACCES && errno != EAGAIN)
            break;
        if (const std::optional<long> other = OtherHolder(descriptor)) {
            holder_ = other;
            break;
        }
    }
    // A lock the system refuses for another reason (a file system without locks) leaves the
    // memory to this chip, as before there were locks.
    close(descriptor);
}

ChipMemoryLock::~ChipMemoryLock() {
    if (key_.empty())
        return;
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.mutex);
    if (const auto held = registry.held.find(key_); held != registry.held.end()) {
        close(held->second);
        registry.held.erase(held);
    }
}

std::optional<long> ChipMemoryHolder(const std::filesystem::path& memoryFile) {
    const std::filesystem::path lockFile = LockFileOf(memoryFile);
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.mutex);
    // Opened here only when this process does not hold it: closing another descriptor of a
    // file this process locks would let the lock go.
    if (registry.held.contains(KeyOf(lockFile)))
        return std::nullopt;
    const int descriptor = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    const std::optional<long> holder = OtherHolder(descriptor);
    close(descriptor);
    return holder;
}

std::string ChipMemoryInUseMessage(const std::filesystem::path& memoryFile, long holder) {
    const std::filesystem::path folder = memoryFile.parent_path();
    return "the virtual chip's memory in " + (folder.empty() ? std::string(".") : folder.string()) +
           " is in use by process " + std::to_string(holder);
}
