#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"
#include "platform/ProfileIndex.h"
#include "platform/ProfileLines.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// A new file takes the platform's line ending.
constexpr std::string_view NewFileLineEnding = "\n";

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The file as bytes; empty for a missing file, nothing for a file that exists but cannot be
// read (writing over it would lose what it holds).
std::optional<std::string> ReadForUpdate(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0)
        return errno == ENOENT ? std::optional<std::string>(std::string()) : std::nullopt;
    return ReadWholeFile(file);
}

std::string WithoutLineBreaks(std::string_view value) {
    std::string kept;
    kept.reserve(value.size());
    for (char c : value)
        if (c != '\r' && c != '\n')
            kept += c;
    return kept;
}

// The content with key=value written into the section as the Windows profile writer does.
std::string UpdatedContent(std::string_view content, std::string_view section, std::string_view key,
                           std::string_view value) {
    const std::string_view ending = ProfileLineEnding(content, NewFileLineEnding);
    const std::vector<ProfileLine> lines = SplitProfileLines(content);

    std::size_t header = 0;
    while (header < lines.size() && !(lines[header].kind == ProfileLineKind::Section &&
                                      SameProfileName(lines[header].name, section)))
        ++header;

    std::string updated;
    updated.reserve(content.size() + section.size() + key.size() + value.size() + 8);
    auto copyLines = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            updated += lines[i].text;
            updated += lines[i].ending;
        }
    };
    // A line that had no ending (the file's last) gains one when something follows it.
    auto copyLineEnded = [&](std::size_t i) {
        updated += lines[i].text;
        updated += lines[i].ending.empty() ? ending : lines[i].ending;
    };

    if (header == lines.size()) {
        copyLines(0, lines.size());
        if (!lines.empty() && lines.back().ending.empty())
            updated += ending;
        updated.append("[").append(section).append("]").append(ending);
        updated.append(key).append("=").append(value).append(ending);
        return updated;
    }

    std::size_t sectionEnd = header + 1;
    while (sectionEnd < lines.size() && lines[sectionEnd].kind != ProfileLineKind::Section)
        ++sectionEnd;

    for (std::size_t i = header + 1; i < sectionEnd; ++i) {
        const ProfileLine& line = lines[i];
        if (line.kind == ProfileLineKind::Entry && SameProfileName(line.name, key)) {
            // The key keeps its spelling and spacing in the file; only the value changes.
            copyLines(0, i);
            updated += line.text.substr(0, line.text.find('=') + 1);
            updated += value;
            updated += line.ending;
            copyLines(i + 1, lines.size());
            return updated;
        }
    }

    // A new key goes after the section's last non-blank line, before the blank lines that
    // separate it from the next section.
    std::size_t last = sectionEnd - 1;
    while (last > header && TrimProfileBlanks(lines[last].text).empty())
        --last;
    copyLines(0, last);
    copyLineEnded(last);
    updated.append(key).append("=").append(value).append(ending);
    copyLines(last + 1, lines.size());
    return updated;
}

} // namespace

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    const std::optional<std::string> content = ReadWholeFile(file);
    if (!content)
        return std::string(defaultValue);
    std::optional<std::string> value = ProfileIndex(*content).Find(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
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
    std::string value = ReadProfileString(file, section, key, "");
    while (!value.empty() && value.back() == '\0')
        value.pop_back();
    if (value.empty())
        return std::string(defaultValue);
    return value;
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
    section = TrimProfileBlanks(section);
    key = TrimProfileBlanks(key);
    if (!WritableSection(section) || !WritableKey(key))
        return false;

    const std::optional<std::string> content = ReadForUpdate(file);
    if (!content)
        return false;
    return WriteFileAtomically(file,
                               UpdatedContent(*content, section, key, WithoutLineBreaks(value)));
}

bool WriteProfileStrings(const std::filesystem::path& file, std::string_view section,
                         const std::vector<std::pair<std::string, std::string>>& entries) {
    section = TrimProfileBlanks(section);
    if (!WritableSection(section))
        return false;
    std::optional<std::string> content = ReadForUpdate(file);
    if (!content)
        return false;
    bool allWritten = true;
    bool changed = false;
    for (const auto& [name, value] : entries) {
        const std::string_view key = TrimProfileBlanks(name);
        if (!WritableKey(key)) {
            allWritten = false;
            continue;
        }
        *content = UpdatedContent(*content, section, key, WithoutLineBreaks(value));
        changed = true;
    }
    return (!changed || WriteFileAtomically(file, *content)) && allWritten;
}
