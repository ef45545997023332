// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryEditing.h"

#include "files/ProfileLines.h"

#include <set>
#include <utility>

namespace {

// The header of the dictionary section as the editor writes it, in lower case.
constexpr std::string_view Header = "[words]";

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsBlankLine(std::string_view line) {
    return TrimProfileBlanks(line).empty();
}

bool IsSectionHeader(std::string_view line) {
    return !line.empty() && line.front() == '[' && line.find('=') == std::string_view::npos;
}

bool HasValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals != std::string_view::npos && !TrimProfileBlanks(line.substr(equals + 1)).empty();
}

std::string TextOfLines(const std::vector<std::string>& lines) {
    std::string text;
    text.append(Header).append("\n");
    for (const std::string& line : lines)
        text.append(line).append("\n");
    return text;
}

// Sorts list[low..high] as the dictionary editor always has: the partition steps are those of
// the classic QuickSort with the middle entry as pivot. The smaller part is sorted by a nested
// call and the larger one by the loop, which gives the same order with a shallow stack even
// for unlucky inputs.
void SortRange(std::vector<std::string>& list, int low, int high) {
    while (low < high) {
        const std::string pivot = list[static_cast<std::size_t>(low + (high - low) / 2)];
        int i = low;
        int j = high;
        while (i <= j) {
            while (list[static_cast<std::size_t>(i)] < pivot && i < high)
                ++i;
            while (pivot < list[static_cast<std::size_t>(j)] && j > low)
                --j;
            if (i <= j) {
                std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        }
        // The two parts low..j and i..high do not overlap, so the order they are sorted in
        // does not matter.
        if (j - low < high - i) {
            if (low < j)
                SortRange(list, low, j);
            low = i;
        } else {
            if (i < high)
                SortRange(list, i, high);
            high = j;
        }
    }
}

} // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (const ProfileLine& line : SplitProfileLines(text))
        lines.emplace_back(line.text);
    return lines;
}

std::string LowerCaseKey(std::string_view line) {
    const std::size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    std::string lowered = LowerCaseName(key);
    if (equals != std::string_view::npos)
        lowered.append(line.substr(equals));
    return lowered;
}

std::string EraseBlankEntries(std::string_view fileText) {
    std::vector<std::string> kept;
    for (const std::string& line : SplitLines(fileText))
        if (!IsBlankLine(line) && HasValue(line))
            kept.push_back(LowerCaseKey(line));
    return TextOfLines(kept);
}

void QuickSort(std::vector<std::string>& list, int low, int high) {
    if (low < 0 || high >= static_cast<int>(list.size()))
        return;
    SortRange(list, low, high);
}

std::string SortEntries(std::string_view fileText) {
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(fileText))
        lines.push_back(LowerCaseKey(line));
    QuickSort(lines, 0, static_cast<int>(lines.size()) - 1);
    std::vector<std::string> kept;
    for (std::string& line : lines)
        if (!IsBlankLine(line) && !IsSectionHeader(line))
            kept.push_back(std::move(line));
    return TextOfLines(kept);
}

std::vector<std::string> NewImportWords(std::string_view importList,
                                        const DictionaryFile& dictionary,
                                        std::string_view editorText) {
    // Keys the editor's text holds already, unsaved ones too, and the words taken so far.
    std::set<std::string> known;
    for (const std::string& line : SplitLines(editorText)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            known.insert(
                LowerCaseName(TrimProfileBlanks(std::string_view(line).substr(0, equals))));
    }

    std::vector<std::string> words;
    for (std::string line : SplitLines(importList)) {
        line += ' ';
        for (char& c : line)
            if (!IsLetter(c))
                c = ' ';
        std::size_t start = 0;
        while ((start = line.find_first_not_of(' ', start)) != std::string::npos) {
            const std::size_t end = line.find(' ', start);
            std::string word = LowerCaseName(std::string_view(line).substr(start, end - start));
            start = end;
            if (known.count(word))
                continue;
            if (TrimProfileBlanks(dictionary.ReadDictionaryEntry(DictionarySection, word,
                                                                 "NoEntry")) != "NoEntry")
                continue;
            known.insert(word);
            words.push_back(std::move(word));
        }
    }
    return words;
}
