// SPDX-License-Identifier: GPL-3.0-or-later
// Profile files: what the reader finds in any file content is what a plain reader of the
// same rules finds; a write of any section, key and value either is refused and leaves the
// file as it was, or reads back (without line breaks and the blanks around it) and leaves
// every other key's value as it was; several keys written with one replacement leave the
// file exactly as writing them one after another.
#include "files/AtomicFile.h"
#include "files/ProfileFile.h"
#include "fuzz/FuzzSupport.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string WithoutLineBreaks(std::string_view value) {
    std::string kept;
    for (char c : value)
        if (c != '\r' && c != '\n')
            kept += c;
    return kept;
}

// A reader of its own, written plainly from the rules of the Windows profile functions, so
// that the program's reader is checked against something other than itself. Lines end with
// LF, CRLF or CR; blanks are spaces and tabs; names compare without regard to the case of A
// to Z; a line starting with "[" (after blanks) heads a section whose name runs to the first
// "]"; ";" starts a comment; any other line with "=" is an entry. Only the first header of a
// section counts and, in it, the first entry of a key.
namespace plain {

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && Blank(text[from]))
        ++from;
    while (to > from && Blank(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::vector<std::string_view> Lines(std::string_view content) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\r' && content[i] != '\n')
            continue;
        lines.push_back(content.substr(start, i - start));
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < content.size())
        lines.push_back(content.substr(start));
    return lines;
}

// The section a header line names, if the line is one.
std::optional<std::string_view> Header(std::string_view line) {
    const std::string_view body = Trim(line);
    if (body.empty() || body[0] != '[')
        return std::nullopt;
    const std::string_view name = body.substr(1);
    return Trim(name.substr(0, name.find(']')));
}

// The key and value an entry line holds, if the line is one.
std::optional<std::pair<std::string_view, std::string_view>> Entry(std::string_view line) {
    const std::string_view body = Trim(line);
    if (body.empty() || body[0] == '[' || body[0] == ';')
        return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return std::pair{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

std::optional<std::string> Read(std::string_view content, std::string_view section,
                                std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    bool inSection = false;
    for (std::string_view line : Lines(content)) {
        if (const auto header = Header(line)) {
            if (inSection)
                return std::nullopt; // the section's first header has ended
            inSection = Same(*header, section);
        } else if (const auto entry = Entry(line); entry && inSection) {
            if (!entry->first.empty() && Same(entry->first, key))
                return std::string(entry->second);
        }
    }
    return std::nullopt;
}

// Every (section, key) of the content that carries an entry under a header.
std::vector<std::pair<std::string_view, std::string_view>> Entries(std::string_view content) {
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    std::optional<std::string_view> section;
    for (std::string_view line : Lines(content)) {
        if (const auto header = Header(line))
            section = header;
        else if (const auto entry = Entry(line); entry && section)
            entries.emplace_back(*section, entry->first);
    }
    return entries;
}

} // namespace plain

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> fields = InputFields(InputBytes(data, size), 4);
    const std::string_view section = fields[0];
    const std::string_view key = fields[1];
    const std::string_view value = fields[2];
    const std::string_view content = fields[3];

    const std::filesystem::path file = WriteScratchFile("Profile.ini", content);
    FUZZ_CHECK(ReadProfileString(file, section, key, "\x01") ==
               plain::Read(content, section, key).value_or("\x01"));

    // The same keys, once one after another and once in a single pass.
    const std::vector<std::pair<std::string, std::string>> batch = {
        {std::string(key), std::string(value)},
        {std::string(value), std::string(key)},
        {std::string(key), std::string(section)}};
    const std::filesystem::path oneByOne = WriteScratchFile("OneByOne.ini", content);
    const std::filesystem::path together = WriteScratchFile("Together.ini", content);
    bool allWritten = true;
    for (const auto& [name, text] : batch)
        allWritten = WriteProfileString(oneByOne, section, name, text) && allWritten;
    FUZZ_CHECK(WriteProfileStrings(together, section, batch) == allWritten);
    FUZZ_CHECK(ReadWholeFile(together) == ReadWholeFile(oneByOne));
    if (allWritten)
        FUZZ_CHECK(ReadWholeFile(together) == ProfileContentWith(content, section, batch));

    const bool written = WriteProfileString(file, section, key, value);
    const std::string after = ReadWholeFile(file).value_or("\x01 unreadable");
    if (!written) {
        FUZZ_CHECK(after == content);
        return 0;
    }
    FUZZ_CHECK(ReadProfileString(file, section, key, "\x01") ==
               std::string(plain::Trim(WithoutLineBreaks(value))));

    for (const auto& [otherSection, otherKey] : plain::Entries(content)) {
        if (plain::Same(otherSection, plain::Trim(section)) &&
            plain::Same(otherKey, plain::Trim(key)))
            continue;
        FUZZ_CHECK(plain::Read(after, otherSection, otherKey) ==
                   plain::Read(content, otherSection, otherKey));
    }
    return 0;
}
