// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary editor's text work: sorting keeps the multiset of entry lines and puts them
// in order under one header, erasing blank entries keeps the lines with a value in their
// order, QuickSort sorts any list, and the import finds only words that are new.
#include "dictionary/DictionaryEditing.h"
#include "dictionary/DictionaryFile.h"
#include "files/ProfileLines.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <set>

namespace {

bool IsBlankLine(std::string_view line) {
    return TrimProfileBlanks(line).empty();
}

bool IsHeader(std::string_view line) {
    return line.starts_with('[') && line.find('=') == std::string_view::npos;
}

bool HasValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals != std::string_view::npos && !IsBlankLine(line.substr(equals + 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> fields = InputFields(InputBytes(data, size), 3);
    const std::string_view text = fields[0];
    const std::vector<std::string> lines = SplitLines(text);

    std::vector<std::string> entries;
    std::vector<std::string> withValue;
    for (const std::string& line : lines) {
        const std::string lowered = LowerCaseKey(line);
        FUZZ_CHECK(lowered.size() == line.size());
        if (!IsBlankLine(lowered) && !IsHeader(lowered))
            entries.push_back(lowered);
        if (!IsBlankLine(line) && HasValue(line))
            withValue.push_back(lowered);
    }

    std::vector<std::string> sorted = SplitLines(SortEntries(text));
    FUZZ_CHECK(!sorted.empty() && sorted.front() == "[words]");
    sorted.erase(sorted.begin());
    FUZZ_CHECK(std::is_sorted(sorted.begin(), sorted.end()));
    FUZZ_CHECK(std::is_permutation(sorted.begin(), sorted.end(), entries.begin(), entries.end()));

    std::vector<std::string> erased = SplitLines(EraseBlankEntries(text));
    FUZZ_CHECK(!erased.empty() && erased.front() == "[words]");
    erased.erase(erased.begin());
    FUZZ_CHECK(erased == withValue);

    std::vector<std::string> list = lines;
    QuickSort(list, 0, static_cast<int>(list.size()) - 1);
    FUZZ_CHECK(std::is_sorted(list.begin(), list.end()));
    FUZZ_CHECK(std::is_permutation(list.begin(), list.end(), lines.begin(), lines.end()));

    // The import list against a saved dictionary and the editor's text.
    const DictionaryFile dictionary(WriteScratchFile("Tellomat.Dic", fields[2]));
    const std::vector<std::string> words = NewImportWords(fields[1], dictionary, text);
    const std::set<std::string> distinct(words.begin(), words.end());
    FUZZ_CHECK(distinct.size() == words.size());
    for (const std::string& word : words) {
        FUZZ_CHECK(!word.empty());
        for (char c : word)
            FUZZ_CHECK(c >= 'a' && c <= 'z');
        // New: missing from the saved dictionary, or stored there with the value "NoEntry",
        // which the import's look-up cannot tell from a missing word.
        const std::string saved = dictionary.ReadDictionaryEntry(DictionarySection, word, "\x01");
        FUZZ_CHECK(saved == "\x01" || saved == "NoEntry");
        for (const std::string& line : lines)
            FUZZ_CHECK(
                !SameProfileName(
                    TrimProfileBlanks(std::string_view(line).substr(0, line.find('='))), word) ||
                line.find('=') == std::string::npos);
    }
    return 0;
}
