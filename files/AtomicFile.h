// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// How a read of one of the program's files went. Only a regular file is read: a FIFO, a
// device or a folder at the path reads as no file at all (a FIFO would block the open until
// some other program wrote to it) and is never replaced either.
enum class FileReadState { Read, Missing, NotRegular, Unreadable };

struct FileRead {
    FileReadState state = FileReadState::Missing;
    std::string content; // the bytes when Read, empty otherwise
    std::string failure; // why it was not read, in words, when NotRegular or Unreadable
};

[[nodiscard]] FileRead ReadRegularFile(const std::filesystem::path& file);

// The whole content of a regular file as bytes, or nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Replaces the file's content by writing a new temporary file in the same folder, flushing it
// to disk and renaming it over the old one. A symbolic link is followed: its target is
// replaced, in the target's folder, and the link stays. Anything at the path that is not a
// regular file is not replaced. On any failure the temporary file is removed, the old file
// is left as it was, false is returned and `failure`, when given, says why. Temporary files
// of earlier saves of the same file whose process no longer runs (a save that was killed)
// are removed first.
//
// `temporaryNamed`, when given, is told the temporary file's name before it is made, and an
// empty path once it is gone (renamed into place or removed), so that a program ending on a
// signal meanwhile can remove it.
using TemporaryNamed = std::function<void(const std::filesystem::path&)>;
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                                       std::string* failure = nullptr,
                                       const TemporaryNamed& temporaryNamed = {});

// Writes a file that does not exist yet, as safely as above; false when something is at the
// path already (it is left as it is) or the write failed.
[[nodiscard]] bool WriteNewFileAtomically(const std::filesystem::path& file,
                                          std::string_view content, std::string* failure = nullptr);
