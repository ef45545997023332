// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line structure of a profile (INI) file, shared by the reader, the writer and the
// dictionary's index so that all of them see the same sections and entries.
//
// The rules are those of the Windows profile functions the files were made with:
// - lines end with LF, CRLF or CR;
// - a line whose first non-blank character is "[" is a section header; the name runs to the
//   first "]" or, when there is none, to the end of the line;
// - a line whose first non-blank character is ";" is a comment;
// - any other line holding "=" is an entry: the key before the first "=", the value after it;
// - blanks (spaces and tabs) around names and values do not count.
enum class ProfileLineKind { Other, Comment, Section, Entry };

struct ProfileLine {
    std::string_view text;   // the line without its ending
    std::string_view ending; // "\n", "\r\n", "\r", or empty for a last line without one
    ProfileLineKind kind = ProfileLineKind::Other;
    std::string_view name;  // section name or key, without blanks around it
    std::string_view value; // entry value, without blanks around it
};

// Splits bytes into classified lines; the views point into `content`. Joining every line's
// text and ending gives `content` back exactly.
[[nodiscard]] std::vector<ProfileLine> SplitProfileLines(std::string_view content);

// The line ending the file uses (that of its first line break); `fallback` when it has none.
[[nodiscard]] std::string_view ProfileLineEnding(std::string_view content,
                                                 std::string_view fallback);

// Blanks and tabs removed from both ends, as the profile functions do around names and values.
[[nodiscard]] std::string_view TrimProfileBlanks(std::string_view text);

// Section and key names compare without regard to the case of the letters A to Z.
[[nodiscard]] std::string LowerCaseName(std::string_view name);
[[nodiscard]] bool SameProfileName(std::string_view a, std::string_view b);
