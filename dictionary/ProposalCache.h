// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/TranslateText.h"

#include <string>
#include <string_view>
#include <unordered_map>

// The proposals a window has had made, kept for every translation after: proposals take a few
// milliseconds a word, too long to make on the window thread for a long Say Data, so they are
// made elsewhere (phrase/ProposalSupply) for the words a translation named as unproposed and added
// here, and the window translates again. Used on one thread.
class ProposalCache {
  public:
    // What the cache knows, for a translation: nothing for a word it does not know yet. The
    // source refers to the cache, which must outlive the translations it is given to.
    [[nodiscard]] WordProposals Source() const;

    // Keeps a word's proposal ("" for a word that has none); the word in lower case, as a
    // translation names it.
    void Add(std::string word, std::string proposal);

    [[nodiscard]] bool Knows(std::string_view word) const;

  private:
    std::unordered_map<std::string, std::string> proposals_;
};
