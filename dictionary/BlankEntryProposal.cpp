// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/BlankEntryProposal.h"

#include "dictionary/Pronunciation.h"
#include "text/PlainText.h"

// Cuts the line at its first "=" and asks ProposeSayData only for a key with a blank value.
std::optional<std::string> BlankEntryProposal(std::string_view line) {
    const std::size_t equals = line.find('=');
    // The npos test comes first because npos + 1 wraps to 0, making the whole line the value.
    if (equals == std::string_view::npos || !TrimBlanks(line.substr(equals + 1)).empty())
        return std::nullopt;
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    std::string proposal = ProposeSayData(key);
    if (proposal.empty())
        return std::nullopt;
    return proposal;
}
