// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryEntries.h"

#include "files/ProfileLines.h"
#include "text/PlainText.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A hash of a name without regard to the case of A to Z (FNV-1a), so that equal names as
// SameProfileName sees them hash alike.
std::uint32_t NameHash(std::string_view name, std::uint32_t section) {
    std::uint32_t hash = 2166136261u ^ section;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(LowerCaseLetter(c));
        hash *= 16777619u;
    }
    return hash;
}

// The line breaks of the file, for the room taken before the lines are read: LF, or CR in a
// file of CR endings alone.
std::size_t LineCount(std::string_view content) {
    std::size_t count = static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n'));
    if (count == 0)
        count = static_cast<std::size_t>(std::count(content.begin(), content.end(), '\r'));
    return count + 1;
}

} // namespace

DictionaryEntries::DictionaryEntries(std::string content) : content_(std::move(content)) {
    Index();
    BuildTable();
}

void DictionaryEntries::Index() {
    // The lines as files/ProfileLines reads them (LF, CRLF or CR endings; headers, comments
    // and entries told apart by their first character that is not blank), in one pass.
    entries_.reserve(LineCount(content_));
    const char* const begin = content_.data();
    const char* const end = begin + content_.size();
    bool inSection = false; // false above the first header and under a repeated one
    std::uint32_t section = 0;
    for (const char* line = begin; line < end;) {
        // A line ends at its first CR or LF: found with memchr, a line at a time.
        const auto* lineFeed =
            static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
        const char* lineEnd = lineFeed ? lineFeed : end;
        if (const void* carriageReturn =
                std::memchr(line, '\r', static_cast<std::size_t>(lineEnd - line)))
            lineEnd = static_cast<const char*>(carriageReturn);
        const std::string_view text(line, static_cast<std::size_t>(lineEnd - line));
        if (lineEnd < end)
            lineEnd += lineEnd[0] == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1;
        line = lineEnd;

        std::size_t first = 0;
        while (first < text.size() && IsBlank(text[first]))
            ++first;
        if (first == text.size())
            continue;
        if (text[first] == '[') {
            std::string_view name = text.substr(first + 1);
            name = TrimProfileBlanks(name.substr(0, name.find(']')));
            const auto [where, isNew] = sections_.try_emplace(
                LowerCaseName(name), static_cast<std::uint32_t>(sections_.size()));
            inSection = isNew;
            section = where->second;
            continue;
        }
        if (text[first] == ';' || !inSection)
            continue;
        const void* equalsAt = std::memchr(text.data() + first, '=', text.size() - first);
        if (!equalsAt)
            continue;
        const auto equals =
            static_cast<std::size_t>(static_cast<const char*>(equalsAt) - text.data());
        const std::string_view key = TrimProfileBlanks(text.substr(0, equals));
        if (key.empty())
            continue;
        entries_.push_back(
            {key, TrimProfileBlanks(text.substr(equals + 1)), section, NameHash(key, section)});
    }
}

void DictionaryEntries::BuildTable() {
    std::size_t size = 16;
    while (size < 2 * entries_.size())
        size *= 2;
    table_.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        std::size_t at = entry.hash & mask;
        bool repeated = false;
        for (; table_[at] != 0; at = (at + 1) & mask) {
            const Entry& other = entries_[table_[at] - 1];
            if (other.hash == entry.hash && other.section == entry.section &&
                SameProfileName(other.key, entry.key)) {
                repeated = true; // the first of two equal keys wins
                break;
            }
        }
        if (!repeated)
            table_[at] = static_cast<std::uint32_t>(i + 1);
    }
}

std::optional<std::uint32_t> DictionaryEntries::SectionNumber(std::string_view name) const {
    const auto found = sections_.find(LowerCaseName(TrimProfileBlanks(name)));
    if (found == sections_.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string_view> DictionaryEntries::Find(std::string_view section,
                                                        std::string_view key) const {
    const std::optional<std::uint32_t> number = SectionNumber(section);
    if (!number)
        return std::nullopt;
    key = TrimProfileBlanks(key);
    const std::uint32_t hash = NameHash(key, *number);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t at = hash & mask; table_[at] != 0; at = (at + 1) & mask) {
        const Entry& entry = entries_[table_[at] - 1];
        if (entry.hash == hash && entry.section == *number && SameProfileName(entry.key, key))
            return entry.value;
    }
    return std::nullopt;
}

std::string_view DictionaryValue(std::string_view found) {
    while (!found.empty() && found.back() == '\0')
        found.remove_suffix(1);
    return TrimProfileBlanks(found);
}
