// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The keys of one settings section as a window read them when it opened, or last wrote them,
// each in the text form the window writes. A window that saves writes only the keys whose
// value differs from this: another copy of the program on the same folder, or the command
// line, may have written the others since, and writing back what this window merely read
// would undo that.
class SectionAsRead {
  public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    SectionAsRead() = default;
    SectionAsRead(std::string_view section, Entries read)
        : section_(section), entries_(std::move(read)) {}

    [[nodiscard]] const std::string& Section() const { return section_; }

    // The entries of `current` whose value differs from the one read or last written, in the
    // order of `current`; a key this window never read counts as changed.
    [[nodiscard]] Entries Changed(const Entries& current) const;

    // These entries are in the file now, as this window wrote them.
    void Wrote(const Entries& written);

  private:
    std::string section_;
    Entries entries_;
};
