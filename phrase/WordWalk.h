// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The phrase editor's walk through the dictionary, one word a step, in ascending order of
// the lower-case keys. The walk keeps no position of its own: the word box holds it, and
// every step reads the dictionary file again.

// Above every word the walk can reach; a box holding it starts the walk again.
inline constexpr std::string_view WalkEndMark = "zzzzzzzzz!!!";

// The smallest lower-cased, trimmed key of the file's lines that is greater than the
// position (itself lower-cased) and smaller than the end mark; the end mark when there is
// none or the file cannot be read. Every line holding "=" counts, whatever its section.
[[nodiscard]] std::string NextDictionaryKey(const std::filesystem::path& dictionaryFile,
                                            std::string_view position);

// What a step of the walk puts into the word box: the next key after the box's text, or,
// after the last key or from the end mark, the first key of the dictionary. Empty when the
// dictionary holds no key the walk can reach, so that the walk never searches forever.
[[nodiscard]] std::string NextWalkWord(const std::filesystem::path& dictionaryFile,
                                       std::string_view wordBox);

// The words of the word box: separated by runs of blanks, blanks at both ends ignored.
[[nodiscard]] std::vector<std::string> WordBoxWords(std::string_view wordBox);
