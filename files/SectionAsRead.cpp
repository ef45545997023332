// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SectionAsRead.h"

#include <algorithm>

namespace {

using Entries = SectionAsRead::Entries;

// Keys are compared exactly here, letter case included, unlike the names in a profile file, so a
// window has to spell a key the same way each time.
Entries::const_iterator Find(const Entries& entries, const std::string& key) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.first == key; });
}

} // namespace

Entries SectionAsRead::Changed(const Entries& current) const {
    Entries changed;
    for (const auto& entry : current) {
        const auto read = Find(entries_, entry.first);
        if (read == entries_.end() || read->second != entry.second)
            changed.push_back(entry);
    }
    return changed;
}

// Keys not in `written` keep their remembered values, so a partial save does not disturb them.
void SectionAsRead::Wrote(const Entries& written) {
    for (const auto& entry : written) {
        const auto read = Find(entries_, entry.first);
        if (read == entries_.end())
            entries_.push_back(entry);
        else
            entries_[static_cast<std::size_t>(read - entries_.begin())].second = entry.second;
    }
}
