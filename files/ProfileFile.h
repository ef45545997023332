// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/ProfileIndex.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Profile (INI) files read and written as bytes, with the habits of the Windows profile
// functions that the program's files were made with: section and key names match without
// regard to letter case and without the blanks around them, the value comes back without
// the blanks around it, a missing file, section or key gives the caller's default.
//
// A read returns the value whole: no length cut.
[[nodiscard]] std::string ReadProfileString(const std::filesystem::path& file,
                                            std::string_view section, std::string_view key,
                                            std::string_view defaultValue);

// A setting as the program's files read it: the value as above, NUL characters at its end
// dropped, and the default also when the value is empty.
[[nodiscard]] std::string ReadProfileSetting(const std::filesystem::path& file,
                                             std::string_view section, std::string_view key,
                                             std::string_view defaultValue);

// The file read and parsed once, for a window that reads many of its keys: each read answers
// exactly as ReadProfileString and ReadProfileSetting would have at the moment it was made.
// A file that is missing, unreadable or no regular file holds no key.
class ProfileSnapshot {
  public:
    explicit ProfileSnapshot(const std::filesystem::path& file);
    // The same for content at hand, as if it were the file's.
    [[nodiscard]] static ProfileSnapshot OfContent(std::string_view content);
    [[nodiscard]] std::string ReadString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const;
    [[nodiscard]] std::string ReadSetting(std::string_view section, std::string_view key,
                                          std::string_view defaultValue) const;

  private:
    ProfileSnapshot() = default;
    ProfileIndex entries_;
};

// Writes key=value into the section, creating file, section and key as needed; a new key is
// appended at the end of its section, an existing value is replaced in place, every other
// line stays exactly as it was. Line breaks in the value are removed. A section name holding
// a line break or "]", or a key name holding a line break or "=", is refused. The file is
// replaced as a whole only after the new content is safely on disk, so a failed write leaves
// the old file untouched. Returns false when the write was refused or failed; `failure`, when
// given, then says why the file could not be written (it stays as it was for a refused name).
// A file that exists but cannot be read, or is no regular file, is never replaced.
[[nodiscard]] bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                                      std::string_view key, std::string_view value,
                                      std::string* failure = nullptr);

// Writes several keys of one section with a single replacement of the file: the file ends up
// exactly as after writing the keys one after another with WriteProfileString, in order, but
// is flushed to the disk once instead of once a key. A key WriteProfileString would refuse is
// left out and the others are written; false when a key was refused or the write failed.
[[nodiscard]] bool
WriteProfileStrings(const std::filesystem::path& file, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& entries,
                    std::string* failure = nullptr);

// The content as WriteProfileStrings leaves a file that held it: every writable key of the
// list written into the section, in order, the refused ones left out; the content as it was
// when the section name is refused.
[[nodiscard]] std::string
ProfileContentWith(std::string_view content, std::string_view section,
                   const std::vector<std::pair<std::string, std::string>>& entries);
