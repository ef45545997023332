// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProfileFile.h"

#include "files/AtomicFile.h"
#include "files/ProfileIndex.h"
#include "files/ProfileLines.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// A new file takes the platform's line ending.
constexpr std::string_view NewFileLineEnding = "\n";

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The file as bytes; empty for a missing file, nothing for a file that exists but cannot be
// read (writing over it would lose what it holds) or that is no regular file (a FIFO, a
// folder: never replaced).
std::optional<std::string> ReadForUpdate(const std::filesystem::path& file, std::string* failure) {
    FileRead read = ReadRegularFile(file);
    switch (read.state) {
    case FileReadState::Read:
        return std::move(read.content);
    case FileReadState::Missing:
        return std::string();
    case FileReadState::NotRegular:
    case FileReadState::Unreadable:
        break;
    }
    if (failure)
        *failure = read.failure;
    return std::nullopt;
}

std::string WithoutLineBreaks(std::string_view value) {
    std::string kept;
    kept.reserve(value.size());
    for (char c : value)
        if (c != '\r' && c != '\n')
            kept += c;
    return kept;
}

struct KeyValue {
    std::string_view key; // trimmed and writable
    std::string value;    // without line breaks
};

// The content with each key=value written into the section, in order, as the Windows profile
// writer does it one key at a time: an existing key (the first of its name) keeps its
// spelling and spacing and gets the new value in place; a new key goes after the section's
// last non-blank line, before the blank lines that separate it from the next section; a
// missing section is appended at the end with its keys. The file is split into lines once
// for all the keys, so writing a window's keys into a large file costs one pass over it.
std::string UpdatedContent(std::string_view content, std::string_view section,
                           const std::vector<KeyValue>& entries) {
    const std::string_view ending = ProfileLineEnding(content, NewFileLineEnding);
    const std::vector<ProfileLine> lines = SplitProfileLines(content);

    std::size_t header = 0;
    while (header < lines.size() && !(lines[header].kind == ProfileLineKind::Section &&
                                      SameProfileName(lines[header].name, section)))
        ++header;
    const bool sectionFound = header < lines.size();

    std::size_t sectionEnd = lines.size();
    std::size_t last = lines.size();
    std::unordered_map<std::string, std::size_t> existing; // key -> its first line
    if (sectionFound) {
        sectionEnd = header + 1;
        while (sectionEnd < lines.size() && lines[sectionEnd].kind != ProfileLineKind::Section) {
            const ProfileLine& line = lines[sectionEnd];
            if (line.kind == ProfileLineKind::Entry)
                existing.try_emplace(LowerCaseName(line.name), sectionEnd);
            ++sectionEnd;
        }
        last = sectionEnd - 1;
        while (last > header && TrimProfileBlanks(lines[last].text).empty())
            --last;
    }

    std::unordered_map<std::size_t, std::string> replaced;  // line -> its new text
    std::vector<std::string> added;                         // new lines, in order
    std::unordered_map<std::string, std::size_t> addedKeys; // key -> its line in `added`
    for (const KeyValue& entry : entries) {
        const std::string name = LowerCaseName(entry.key);
        if (const auto found = existing.find(name); found != existing.end()) {
            const std::string_view text = lines[found->second].text;
            replaced[found->second] = std::string(text.substr(0, text.find('=') + 1)) + entry.value;
        } else if (const auto again = addedKeys.find(name); again != addedKeys.end()) {
            std::string& line = added[again->second];
            line.resize(line.find('=') + 1);
            line += entry.value;
        } else {
            addedKeys.emplace(name, added.size());
            added.push_back(std::string(entry.key) + "=" + entry.value);
        }
    }

    std::string updated;
    updated.reserve(content.size() + section.size() + 8 + 16 * added.size());
    // The new lines go in after line `from`; returns the first original line after them. In a
    // file whose line ending is a lone CR, a new line's CR and an empty LF-ended line after it
    // read as one CRLF ending: the empty line becomes the new line's ending, as it does when
    // the keys are written one at a time.
    auto addNewLines = [&](std::size_t from) {
        std::size_t next = from + 1;
        for (const std::string& line : added) {
            updated.append(line);
            if (ending == "\r" && next < lines.size() && lines[next].text.empty() &&
                lines[next].ending == "\n") {
                updated.append("\r\n");
                ++next;
            } else {
                updated.append(ending);
            }
        }
        return next;
    };
    for (std::size_t i = 0; i < lines.size();) {
        const auto change = replaced.find(i);
        updated += change != replaced.end() ? std::string_view(change->second) : lines[i].text;
        // A line that had no ending (the file's last) gains one when something follows it.
        const bool followed =
            (i == last && !added.empty()) || (!sectionFound && i + 1 == lines.size());
        updated += lines[i].ending.empty() && followed ? ending : lines[i].ending;
        i = i == last ? addNewLines(i) : i + 1;
    }
    if (!sectionFound) {
        updated.append("[").append(section).append("]").append(ending);
        (void)addNewLines(lines.size());
    }
    return updated;
}

} // namespace

ProfileSnapshot::ProfileSnapshot(const std::filesystem::path& file) {
    if (const std::optional<std::string> content = ReadWholeFile(file))
        entries_ = ProfileIndex(*content);
}

ProfileSnapshot ProfileSnapshot::OfContent(std::string_view content) {
    ProfileSnapshot snapshot;
    snapshot.entries_ = ProfileIndex(content);
    return snapshot;
}

std::string ProfileSnapshot::ReadString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const {
    std::optional<std::string> value = entries_.Find(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::string ProfileSnapshot::ReadSetting(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const {
    std::string value = ReadString(section, key, "");
    while (!value.empty() && value.back() == '\0')
        value.pop_back();
    if (value.empty())
        return std::string(defaultValue);
    return value;
}

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    return ProfileSnapshot(file).ReadString(section, key, defaultValue);
}

namespace {

// Such names could not be read back, and would break the file's line structure: a key
// starting with "[" would even open a new section and take the entries below it away.
bool WritableSection(std::string_view section) {
    return !HoldsLineBreak(section) && section.find(']') == std::string_view::npos;
}
bool WritableKey(std::string_view key) {
    return !key.empty() && !HoldsLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

} // namespace

std::string ReadProfileSetting(const std::filesystem::path& file, std::string_view section,
                               std::string_view key, std::string_view defaultValue) {
    return ProfileSnapshot(file).ReadSetting(section, key, defaultValue);
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value, std::string* failure) {
    if (!WritableSection(TrimProfileBlanks(section)) || !WritableKey(TrimProfileBlanks(key)))
        return false;
    return WriteProfileStrings(file, section, {{std::string(key), std::string(value)}}, failure);
}

namespace {

// The keys of the list that can be written, trimmed, with their values without line breaks.
std::vector<KeyValue>
WritableEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<KeyValue> written;
    written.reserve(entries.size());
    for (const auto& [name, value] : entries) {
        const std::string_view key = TrimProfileBlanks(name);
        if (WritableKey(key))
            written.push_back({key, WithoutLineBreaks(value)});
    }
    return written;
}

} // namespace

std::string ProfileContentWith(std::string_view content, std::string_view section,
                               const std::vector<std::pair<std::string, std::string>>& entries) {
    section = TrimProfileBlanks(section);
    const std::vector<KeyValue> written = WritableEntries(entries);
    if (!WritableSection(section) || written.empty())
        return std::string(content);
    return UpdatedContent(content, section, written);
}

bool WriteProfileStrings(const std::filesystem::path& file, std::string_view section,
                         const std::vector<std::pair<std::string, std::string>>& entries,
                         std::string* failure) {
    section = TrimProfileBlanks(section);
    if (!WritableSection(section))
        return false;
    const std::optional<std::string> content = ReadForUpdate(file, failure);
    if (!content)
        return false;
    const std::vector<KeyValue> written = WritableEntries(entries);
    const bool allWritable = written.size() == entries.size();
    if (written.empty())
        return allWritable;
    return WriteFileAtomically(file, UpdatedContent(*content, section, written), failure) &&
           allWritable;
}
