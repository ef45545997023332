// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/ProposalCache.h"

// Keeps proposals by lower-case word; the source reads the live map, so proposals added later
// reach sources already handed out.
WordProposals ProposalCache::Source() const {
    return [this](std::string_view word) -> std::optional<std::string> {
        std::string key(word);
        for (char& c : key)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        const auto known = proposals_.find(key);
        // Makes the translator list the word as unproposed, which a kept empty proposal does not.
        if (known == proposals_.end())
            return std::nullopt;
        return known->second;
    };
}

void ProposalCache::Add(std::string word, std::string proposal) {
    proposals_.insert_or_assign(std::move(word), std::move(proposal));
}

// The word is matched as given, without Source's folding to lower case.
bool ProposalCache::Knows(std::string_view word) const {
    return proposals_.contains(std::string(word));
}
