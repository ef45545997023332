#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The whole content of a file as bytes, or nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Replaces the file's content by writing a new temporary file in the same folder, flushing it
// to disk and renaming it over the old one. On any failure the temporary file is removed, the
// old file is left as it was, and false is returned. Temporary files of earlier saves of the
// same file whose process no longer runs (a save that was killed) are removed first.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);
