// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Every entry of one state of the dictionary file, read from its bytes, which it keeps: keys
// and values are views into them, so that a file of hundreds of thousands of lines is indexed
// without a piece of memory per line. It answers exactly as the profile reader does
// (files/ProfileIndex): section and key names match without regard to the case of A to Z
// and without blanks around them, only the first header of a section carries entries, the
// first of two equal keys wins, lines above the first header, comments and lines without "="
// carry no entry, and a value comes back without the blanks around it.
class DictionaryEntries {
  public:
    explicit DictionaryEntries(std::string content);
    DictionaryEntries(const DictionaryEntries&) = delete;
    DictionaryEntries& operator=(const DictionaryEntries&) = delete;

    // The value of the key in the section; it stays valid as long as this object.
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view section,
                                                       std::string_view key) const;

  private:
    struct Entry {
        std::string_view key;
        std::string_view value;
        std::uint32_t section;
        std::uint32_t hash;
    };

    void Index();
    void BuildTable();
    [[nodiscard]] std::optional<std::uint32_t> SectionNumber(std::string_view name) const;

    const std::string content_;
    std::unordered_map<std::string, std::uint32_t> sections_; // lower-case name to number
    std::vector<Entry> entries_;                              // in file order
    std::vector<std::uint32_t> table_; // open addressing: entry number + 1, 0 for none
};

// A value as the dictionary's keyed reader gives it: without trailing NUL characters and the
// blanks around it.
[[nodiscard]] std::string_view DictionaryValue(std::string_view found);
