// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/DictionaryFile.h"
#include "dictionary/TranslateText.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A plain word of a Say Data as the translator cuts it, and where it lies: from its first to
// just after its last word character. Characters of no class inside it (an apostrophe, a line
// break) belong to its span but not to the word: "don't" is the word "dont".
struct SayDataWord {
    std::string word;
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const SayDataWord&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SayDataWord& word) {
    return out << '"' << word.word << "\" at " << word.begin << " to " << word.end;
}

// The plain words of a text, in order; mnemonics (words that begin with a backslash) are none.
[[nodiscard]] std::vector<SayDataWord> PlainWords(std::string_view text);

// The plain words that say nothing: the dictionary does not hold them, holds them with a blank
// value, or holds a value that translates to nothing (within the translator's bounds).
[[nodiscard]] std::vector<SayDataWord> UnknownWords(std::string_view text,
                                                    const DictionaryFile& dictionary,
                                                    const TranslationLimits& limits = {});
