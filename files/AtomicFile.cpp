// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/AtomicFile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor when it goes, for the paths that give up early.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int Get() const { return fd_; }
    // Closes now and tells whether the close succeeded: on some file systems a failed
    // write shows only here.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Temporary files are named ".<file name>.tmp-<process id>-<number>".
std::string TemporaryPrefix(const std::filesystem::path& file) {
    return "." + file.filename().string() + ".tmp-";
}

// The process id in the rest of a temporary file's name ("<process id>-<number>"), or 0 when
// the name is not of that form.
pid_t ProcessOfTemporary(std::string_view rest) {
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size())
        return 0;
    for (char c : rest.substr(dash + 1))
        if (c < '0' || c > '9')
            return 0;
    long long pid = 0;
    const char* end = rest.data() + dash;
    const auto [stop, error] = std::from_chars(rest.data(), end, pid);
    if (error != std::errc() || stop != end || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return 0;
    return static_cast<pid_t>(pid);
}

// A save killed part way leaves its temporary file behind, as large as the file itself. The
// next save of the same file removes those whose process no longer runs; one whose process
// runs (or that this program may not signal) may be a save under way and stays.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr)
        return;
    const std::string prefix = TemporaryPrefix(file);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix))
            continue;
        const pid_t pid = ProcessOfTemporary(name.substr(prefix.size()));
        if (pid == 0 || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        const std::filesystem::path stale = folder / std::string(name);
        struct stat info {};
        if (::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(stale.c_str());
    }
    ::closedir(listing);
}

// A new name next to the file, hidden and marked as temporary, made without replacing
// anything that exists.
int CreateTemporaryNextTo(const std::filesystem::path& file, std::filesystem::path& made,
                          const TemporaryNamed& named) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            TemporaryPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        made = file.parent_path() / name;
        if (named)
            named(made);
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void SyncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable; the new content is already safe, so a folder that
    // cannot be synced is no failure of the write.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// The path a write lands on: a symbolic link's target (relative targets are taken from the
// link's folder), the path itself otherwise. Nothing after too many links, as the system
// itself gives up on a loop.
std::optional<std::filesystem::path> WrittenPath(const std::filesystem::path& file) {
    std::filesystem::path current = file;
    for (int links = 0; links < 40; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            return std::nullopt;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    errno = ELOOP;
    return std::nullopt;
}

std::string SystemReason(int error) {
    return std::strerror(error);
}

void Tell(std::string* failure, std::string reason) {
    if (failure)
        *failure = std::move(reason);
}

constexpr std::string_view NotRegularReason = "it is not a regular file";

enum class Replacing { Allowed, Refused };

bool WriteThrough(const std::filesystem::path& file, std::string_view content, Replacing replacing,
                  std::string* failure, const TemporaryNamed& named = {}) {
    const std::optional<std::filesystem::path> written = WrittenPath(file);
    if (!written) {
        Tell(failure, SystemReason(errno));
        return false;
    }
    struct stat old {};
    const bool exists = ::stat(written->c_str(), &old) == 0;
    if (exists && replacing == Replacing::Refused) {
        Tell(failure, SystemReason(EEXIST));
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        Tell(failure, std::string(NotRegularReason));
        return false;
    }
    // A file marked read-only is not replaced behind its owner's back, although the rename
    // would allow it.
    if (exists && ::access(written->c_str(), W_OK) != 0) {
        Tell(failure, SystemReason(errno));
        return false;
    }

    RemoveStaleTemporaries(*written);
    std::filesystem::path temporary;
    FileDescriptor fd(CreateTemporaryNextTo(*written, temporary, named));
    const auto gone = [&] {
        if (named)
            named({});
    };
    if (fd.Get() < 0) {
        const int error = errno;
        gone();
        Tell(failure, SystemReason(error));
        return false;
    }

    // The file keeps its permissions; a new one gets the usual ones (0666 less the umask).
    bool ok = true;
    int error = 0;
    auto step = [&](bool done) {
        if (ok && !done) {
            ok = false;
            error = errno;
        }
    };
    if (exists)
        step(::fchmod(fd.Get(), old.st_mode & 07777) == 0);
    step(ok && WriteAll(fd.Get(), content));
    step(ok && ::fsync(fd.Get()) == 0);
    const bool closed = fd.Close();
    step(closed);
    if (replacing == Replacing::Allowed) {
        step(ok && ::rename(temporary.c_str(), written->c_str()) == 0);
    } else {
        // A hard link fails where something exists already, where a rename would replace it.
        step(ok && ::link(temporary.c_str(), written->c_str()) == 0);
        if (ok)
            ::unlink(temporary.c_str());
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        gone();
        Tell(failure, SystemReason(error != 0 ? error : EIO));
        return false;
    }
    gone();
    SyncFolder(written->parent_path());
    return true;
}

} // namespace

FileRead ReadRegularFile(const std::filesystem::path& file) {
    // Looked at before the open: opening a FIFO blocks, and opening a serial device would
    // raise its control lines.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return {};
        return {FileReadState::Unreadable, {}, SystemReason(errno)};
    }
    if (!S_ISREG(info.st_mode))
        return {FileReadState::NotRegular, {}, std::string(NotRegularReason)};
    // Without blocking all the same, should the path have been swapped since.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT)
            return {};
        return {FileReadState::Unreadable, {}, SystemReason(errno)};
    }
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {FileReadState::NotRegular, {}, std::string(NotRegularReason)};
    FileRead read{FileReadState::Read, {}, {}};
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {FileReadState::Unreadable, {}, SystemReason(errno)};
        }
        if (got == 0)
            return read;
        read.content.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    FileRead read = ReadRegularFile(file);
    if (read.state != FileReadState::Read)
        return std::nullopt;
    return std::move(read.content);
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* failure, const TemporaryNamed& temporaryNamed) {
    return WriteThrough(file, content, Replacing::Allowed, failure, temporaryNamed);
}

bool WriteNewFileAtomically(const std::filesystem::path& file, std::string_view content,
                            std::string* failure) {
    return WriteThrough(file, content, Replacing::Refused, failure);
}
