// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ProfileIndex.h"

#include "files/ProfileLines.h"

// The first header and the first key of a name win because both maps are filled with try_emplace,
// which leaves an existing element alone. From "[A]", "x=1", "[a]", "x=2", "y=3" the index holds
// only x=1 under "a".
ProfileIndex::ProfileIndex(std::string_view content) {
    Entries* current = nullptr; // null above the first header and under a repeated one
    for (const ProfileLine& line : SplitProfileLines(content)) {
        if (line.kind == ProfileLineKind::Section) {
            auto [where, isNew] = sections_.try_emplace(LowerCaseName(line.name));
            current = isNew ? &where->second : nullptr;
        } else if (line.kind == ProfileLineKind::Entry && current && !line.name.empty()) {
            // The value is copied here, so the index outlives `content`, which the lines only
            // point into.
            current->try_emplace(LowerCaseName(line.name), line.value);
        }
    }
}

std::optional<std::string> ProfileIndex::Find(std::string_view section,
                                              std::string_view key) const {
    // The names must go through the same trimming and lower-casing as in the constructor, or
    // stored entries would not be found.
    const auto entries = sections_.find(LowerCaseName(TrimProfileBlanks(section)));
    if (entries == sections_.end())
        return std::nullopt;
    const auto entry = entries->second.find(LowerCaseName(TrimProfileBlanks(key)));
    if (entry == entries->second.end())
        return std::nullopt;
    return entry->second;
}
