// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/UnknownWords.h"

#include "dictionary/SayDataCharacters.h"

#include <map>
#include <memory>

std::vector<SayDataWord> PlainWords(std::string_view text) {
    std::vector<SayDataWord> words;
    SayDataWord current;
    auto close = [&] {
        if (!current.word.empty() && current.word.front() != '\\')
            words.push_back(current);
        current = {};
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        switch (ClassOf(text[at])) {
        case CharacterClass::Word:
            if (current.word.empty())
                current.begin = at;
            current.word += text[at];
            current.end = at + 1;
            break;
        case CharacterClass::Blank:
        case CharacterClass::Comma:
            close();
            break;
        case CharacterClass::None:
            break; // skipped: the word goes on across it
        }
    }
    close();
    return words;
}

std::vector<SayDataWord> UnknownWords(std::string_view text, const DictionaryFile& dictionary,
                                      const TranslationLimits& limits) {
    std::vector<SayDataWord> unknown;
    // A word said many times is looked up once. Letter case stays: the dictionary finds a key
    // whatever its case, but a value may differ for another spelling of the same key.
    std::map<std::string, bool, std::less<>> saysNothing;
    const std::shared_ptr<const DictionaryEntries> entries = dictionary.Entries();
    for (SayDataWord& word : PlainWords(text)) {
        auto found = saysNothing.find(word.word);
        if (found == saysNothing.end())
            found =
                saysNothing.emplace(word.word, TranslateText(word.word, *entries, limits).empty())
                    .first;
        if (found->second)
            unknown.push_back(std::move(word));
    }
    return unknown;
}
