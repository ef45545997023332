#include "platform/AtomicFile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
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
int CreateTemporaryNextTo(const std::filesystem::path& file, std::filesystem::path& made) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            TemporaryPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        made = file.parent_path() / name;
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

} // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt; // a folder, or a read error: not a file's content
        }
        if (got == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
    // A file marked read-only is not replaced behind its owner's back, although the rename
    // would allow it.
    if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0)
        return false;

    RemoveStaleTemporaries(file);
    std::filesystem::path temporary;
    FileDescriptor fd(CreateTemporaryNextTo(file, temporary));
    if (fd.Get() < 0)
        return false;

    // The file keeps its permissions; a new one gets the usual ones (0666 less the umask).
    struct stat old {};
    bool ok = true;
    if (::stat(file.c_str(), &old) == 0)
        ok = ::fchmod(fd.Get(), old.st_mode & 07777) == 0;

    ok = ok && WriteAll(fd.Get(), content);
    ok = ok && ::fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    ok = ok && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}
