#pragma once

#include "platform/ProfileIndex.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// The one section of the dictionary file. Section names match without regard to letter case,
// so this finds the "[words]" header the dictionary editor writes as well.
inline constexpr std::string_view DictionarySection = "Words";

// The word dictionary "Tellomat.Dic": a profile file with the section "words", one entry per
// word. Every look-up sees the file as it is now; to keep a long translation fast, the parsed
// entries are kept and parsed again only when the file has changed (another identity, size or
// time stamp) or this program has written it.
class DictionaryFile {
  public:
    explicit DictionaryFile(std::filesystem::path file) : file_(std::move(file)) {}

    // The key's value without blanks around it. A key present with an empty value reads as "",
    // a missing file, section or key as the default. Values come back whole.
    [[nodiscard]] std::string ReadDictionaryEntry(std::string_view section, std::string_view key,
                                                  std::string_view defaultValue) const;

    // Creates or replaces the entry; line breaks in the value are removed. Returns false when
    // the write was refused (a key with "=" or a line break, say) or failed; the file is then
    // unchanged.
    [[nodiscard]] bool WriteDictionaryEntry(std::string_view section, std::string_view key,
                                            std::string_view value);

    // Replaces the whole file, as the dictionary editor saves it. False when it failed; the old
    // file is then unchanged.
    [[nodiscard]] bool WriteWholeFile(std::string_view content);

    [[nodiscard]] const std::filesystem::path& Path() const { return file_; }

    // What tells one state of the file from another without reading it.
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const FileStamp& other) const;
    };
    // The file's stamp as it is now; nothing while the file is missing. A window that shows
    // what the dictionary says watches it to follow changes made outside it.
    [[nodiscard]] std::optional<FileStamp> Stamp() const { return StampOf(file_); }

  private:
    struct ParsedFile {
        FileStamp stamp;
        ProfileIndex entries;
    };

    [[nodiscard]] static std::optional<FileStamp> StampOf(const std::filesystem::path& file);
    const ProfileIndex* CurrentEntries() const;

    std::filesystem::path file_;
    mutable std::optional<ParsedFile> parsed_;
};
