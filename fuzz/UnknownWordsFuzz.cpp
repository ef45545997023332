// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a Say Data that say nothing, with a dictionary made from the input: the plain
// words lie in order inside the text without overlapping, each begins and ends on a word
// character, holds exactly the word characters of its span and is no mnemonic; the words that
// say nothing are plain words, and exactly those whose translation is empty. The translator's
// bounds are the program's divided by 1024, as in the translator's own target.
#include "dictionary/DictionaryFile.h"
#include "dictionary/SayDataCharacters.h"
#include "dictionary/TranslateText.h"
#include "dictionary/UnknownWords.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> fields = InputFields(InputBytes(data, size), 2);
    const std::string_view sayData = fields[0].substr(0, 4096);
    const DictionaryFile dictionary(WriteScratchFile("Tellomat.Dic", fields[1]));

    const std::vector<SayDataWord> words = PlainWords(sayData);
    std::size_t after = 0;
    for (const SayDataWord& word : words) {
        FUZZ_CHECK(word.begin >= after && word.begin < word.end && word.end <= sayData.size());
        FUZZ_CHECK(ClassOf(sayData[word.begin]) == CharacterClass::Word);
        FUZZ_CHECK(ClassOf(sayData[word.end - 1]) == CharacterClass::Word);
        std::string characters;
        for (std::size_t at = word.begin; at < word.end; ++at) {
            FUZZ_CHECK(ClassOf(sayData[at]) == CharacterClass::Word ||
                       ClassOf(sayData[at]) == CharacterClass::None);
            if (ClassOf(sayData[at]) == CharacterClass::Word)
                characters += sayData[at];
        }
        FUZZ_CHECK(characters == word.word && word.word.front() != '\\');
        after = word.end;
    }

    TranslationLimits limits;
    limits.lookups = MaximumLookups / 1024;
    limits.work = TranslationWorkBudget / 1024;
    limits.lookupsPerCharacter = 1;
    limits.workPerCharacter = WorkPerCharacter / 16;
    const std::vector<SayDataWord> unknown = UnknownWords(sayData, dictionary, limits);
    std::size_t next = 0;
    for (const SayDataWord& word : words) {
        const bool saysNothing = TranslateText(word.word, dictionary, limits).empty();
        const bool marked = next < unknown.size() && unknown[next] == word;
        FUZZ_CHECK(saysNothing == marked);
        next += marked;
    }
    FUZZ_CHECK(next == unknown.size());
    return 0;
}
