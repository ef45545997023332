// Profile files: a write of any section, key and value into any file content either is
// refused and leaves the file as it was, or reads back (without line breaks and the blanks
// around it) and leaves every other key's value as it was; several keys written with one
// replacement leave the file exactly as writing them one after another.
#include "fuzz/FuzzSupport.h"
#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileIndex.h"
#include "platform/ProfileLines.h"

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

// Every (section, key) of the content that carries an entry.
std::vector<std::pair<std::string_view, std::string_view>> EntriesOf(std::string_view content) {
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    bool inSection = false;
    std::string_view section;
    for (const ProfileLine& line : SplitProfileLines(content)) {
        if (line.kind == ProfileLineKind::Section) {
            inSection = true;
            section = line.name;
        } else if (line.kind == ProfileLineKind::Entry && inSection) {
            entries.emplace_back(section, line.name);
        }
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> fields = InputFields(InputBytes(data, size), 4);
    const std::string_view section = fields[0];
    const std::string_view key = fields[1];
    const std::string_view value = fields[2];
    const std::string_view content = fields[3];

    const std::filesystem::path file = WriteScratchFile("Profile.ini", content);
    const ProfileIndex before(content);
    FUZZ_CHECK(ReadProfileString(file, section, key, "\x01") ==
               before.Find(section, key).value_or("\x01"));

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
               TrimProfileBlanks(WithoutLineBreaks(value)));

    const ProfileIndex index(after);
    for (const auto& [otherSection, otherKey] : EntriesOf(content)) {
        if (SameProfileName(otherSection, TrimProfileBlanks(section)) &&
            SameProfileName(otherKey, TrimProfileBlanks(key)))
            continue;
        FUZZ_CHECK(index.Find(otherSection, otherKey) == before.Find(otherSection, otherKey));
    }
    return 0;
}
