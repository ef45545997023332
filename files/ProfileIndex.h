// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Every entry of a profile file's content, keyed by section and key, answering exactly as a
// read of the file does: names match without regard to case and without blanks around
// them, only the first header of a section carries entries (a repeated section adds nothing),
// the first of two equal keys wins, lines above the first header, comments and lines without
// "=" carry no entry, and a value comes back without the blanks around it and nothing else
// changed.
class ProfileIndex {
  public:
    ProfileIndex() = default;
    explicit ProfileIndex(std::string_view content);

    [[nodiscard]] std::optional<std::string> Find(std::string_view section,
                                                  std::string_view key) const;

  private:
    using Entries = std::unordered_map<std::string, std::string>;
    std::unordered_map<std::string, Entries> sections_;
};
