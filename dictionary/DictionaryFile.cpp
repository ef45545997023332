// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryFile.h"

#include "files/AtomicFile.h"
#include "files/ProfileFile.h"
#include "files/ProfileLines.h"

#include <sys/stat.h>

bool DictionaryFile::FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

std::optional<DictionaryFile::FileStamp> DictionaryFile::Stamp() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

DictionaryFile::DictionaryFile(std::filesystem::path file) : file_(std::move(file)) {}

DictionaryFile::~DictionaryFile() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stateChanged_.notify_all();
    if (parser_.joinable())
        parser_.join();
}

std::shared_ptr<const DictionaryEntries> DictionaryFile::Parsed(Parse parse) const {
    // A missing or unreadable file holds no entry.
    std::string content;
    if (parse.written) {
        content = std::move(*parse.written);
    } else {
        // The stamp is taken before the read: should the file change in between, the folder's
        // notice finds another stamp and asks for a parse again.
        std::optional<FileStamp> stamp = Stamp();
        {
            const std::lock_guard lock(mutex_);
            readStamp_ = std::move(stamp);
        }
        if (std::optional<std::string> read = ReadWholeFile(file_))
            content = std::move(*read);
    }
    return std::make_shared<const DictionaryEntries>(std::move(content));
}

void DictionaryFile::Publish(std::unique_lock<std::mutex>& lock,
                             std::shared_ptr<const DictionaryEntries> entries) const {
    entries_ = std::move(entries);
    parsing_ = false;
    stateChanged_.notify_all();
    lock.unlock();
    {
        const std::lock_guard listening(listenersMutex_);
        for (const auto& [id, listener] : listeners_)
            listener();
    }
    lock.lock();
}

std::shared_ptr<const DictionaryEntries> DictionaryFile::Entries() const {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!parsing_ && !asked_)
            return entries_;
        if (!parsing_ && !parser_.joinable()) {
            // No thread of its own yet: the one who asks parses.
            ParseTheAskedOne(lock);
            continue;
        }
        stateChanged_.wait(lock);
    }
}

void DictionaryFile::ParseTheAskedOne(std::unique_lock<std::mutex>& lock) const {
    Parse parse = std::move(*asked_);
    asked_.reset();
    parsing_ = true;
    // The parse itself runs unlocked, so a notice or a write may ask for the next meanwhile.
    lock.unlock();
    std::shared_ptr<const DictionaryEntries> entries = Parsed(std::move(parse));
    lock.lock();
    Publish(lock, std::move(entries));
}

void DictionaryFile::RunParses() {
    std::unique_lock lock(mutex_);
    for (;;) {
        stateChanged_.wait(lock, [this] { return stopping_ || (asked_ && !parsing_); });
        if (stopping_)
            return;
        ParseTheAskedOne(lock);
    }
}

void DictionaryFile::ParseAsked(Parse parse, std::optional<FileStamp> writtenStamp) {
    {
        const std::lock_guard lock(mutex_);
        // A parse asked for and not begun yet is replaced: only the newest state counts.
        asked_ = std::move(parse);
        if (asked_->written)
            readStamp_ = std::move(writtenStamp);
    }
    stateChanged_.notify_all();
}

void DictionaryFile::FileChanged() {
    {
        const std::lock_guard lock(mutex_);
        if (!parser_.joinable()) {
            // The dictionary's own thread, a deliberate exception to the program's one thread
            // (all window work and every send stay on the window thread): it only parses the
            // file into a new DictionaryEntries, which it hands over under the mutex, so that
            // a large dictionary never freezes a window. It sleeps until a parse is asked for.
            parser_ = std::thread([this] { RunParses(); });
        }
    }
    ParseAsked(Parse{});
}

void DictionaryFile::FolderChanged() {
    const std::optional<FileStamp> stamp = Stamp();
    {
        const std::lock_guard lock(mutex_);
        if (stamp == readStamp_)
            return;
    }
    FileChanged();
}

std::string DictionaryFile::ReadDictionaryEntry(std::string_view section, std::string_view key,
                                                std::string_view defaultValue) const {
    const std::shared_ptr<const DictionaryEntries> entries = Entries();
    const std::optional<std::string_view> found = entries->Find(section, key);
    if (!found)
        return std::string(defaultValue);
    return std::string(DictionaryValue(*found));
}

bool DictionaryFile::WriteDictionaryEntry(std::string_view section, std::string_view key,
                                          std::string_view value) {
    if (!WriteProfileString(file_, section, key, value))
        return false;
    ParseAsked(Parse{});
    return true;
}

bool DictionaryFile::WriteWholeFile(std::string_view content) {
    if (!WriteFileAtomically(file_, content))
        return false;
    ParseAsked(Parse{std::string(content)}, Stamp());
    return true;
}

int DictionaryFile::AddListener(Listener listener) {
    const std::lock_guard lock(listenersMutex_);
    listeners_.emplace(nextListener_, std::move(listener));
    return nextListener_++;
}

void DictionaryFile::RemoveListener(int id) {
    const std::lock_guard lock(listenersMutex_);
    listeners_.erase(id);
}
