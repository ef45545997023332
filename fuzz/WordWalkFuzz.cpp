// SPDX-License-Identifier: GPL-3.0-or-later
// The phrase editor's dictionary walk and word box: from any dictionary file the walk goes up
// through the keys and comes back to the first within as many steps as the file has lines,
// and the word box splits into words without blanks.
#include "fuzz/FuzzSupport.h"
#include "phrase/WordWalk.h"
#include "text/PlainText.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> fields = InputFields(InputBytes(data, size), 2);
    const std::string_view wordBox = fields[0];
    const std::filesystem::path file = WriteScratchFile("Tellomat.Dic", fields[1]);

    const std::string next = NextDictionaryKey(file, wordBox);
    FUZZ_CHECK(next == WalkEndMark || (next > LowerCaseLetters(wordBox) && next < WalkEndMark));

    const std::string first = NextWalkWord(file, "");
    if (!first.empty()) {
        const auto lines =
            static_cast<std::size_t>(std::count(fields[1].begin(), fields[1].end(), '\n'));
        std::string word = first;
        std::size_t steps = 0;
        for (;;) {
            const std::string step = NextWalkWord(file, word);
            if (step == first)
                break;
            FUZZ_CHECK(step > word);
            word = step;
            FUZZ_CHECK(++steps <= lines + 1);
        }
    }

    for (const std::string& word : WordBoxWords(wordBox)) {
        FUZZ_CHECK(!word.empty());
        FUZZ_CHECK(word.find(' ') == std::string::npos);
    }
    return 0;
}
