#include "dictionary/DictionaryFile.h"

#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileLines.h"

#include <sys/stat.h>

bool DictionaryFile::FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

std::optional<DictionaryFile::FileStamp>
DictionaryFile::StampOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

const ProfileIndex* DictionaryFile::CurrentEntries() const {
    const std::optional<FileStamp> stamp = StampOf(file_);
    if (!stamp) {
        parsed_.reset();
        return nullptr;
    }
    if (parsed_ && parsed_->stamp == *stamp)
        return &parsed_->entries;

    // The stamp is taken before the read: should the file change in between, the next
    // look-up sees a newer stamp and parses again.
    const std::optional<std::string> content = ReadWholeFile(file_);
    if (!content) {
        parsed_.reset();
        return nullptr;
    }
    parsed_.emplace(ParsedFile{*stamp, ProfileIndex(*content)});
    return &parsed_->entries;
}

std::string DictionaryFile::ReadDictionaryEntry(std::string_view section, std::string_view key,
                                                std::string_view defaultValue) const {
    const ProfileIndex* entries = CurrentEntries();
    std::optional<std::string> value = entries ? entries->Find(section, key) : std::nullopt;
    if (!value)
        return std::string(defaultValue);
    while (!value->empty() && value->back() == '\0')
        value->pop_back();
    return std::string(TrimProfileBlanks(*value));
}

bool DictionaryFile::WriteDictionaryEntry(std::string_view section, std::string_view key,
                                          std::string_view value) {
    parsed_.reset();
    return WriteProfileString(file_, section, key, value);
}

bool DictionaryFile::WriteWholeFile(std::string_view content) {
    parsed_.reset();
    return WriteFileAtomically(file_, content);
}
