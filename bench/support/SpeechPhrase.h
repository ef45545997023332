// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <vector>

// The speech benchmarks' long phrase: 2,000 speech codes in words of four to six, drawn from
// every speech code in a fixed order, so that every run (and every benchmark) says the same.
inline constexpr int SpeechPhraseCodes = 2000;

inline std::vector<std::vector<int>> SpeechPhraseWords() {
    std::vector<std::vector<int>> words;
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    int codes = 0;
    while (codes < SpeechPhraseCodes) {
        const int length = std::min(4 + static_cast<int>(next() % 3), SpeechPhraseCodes - codes);
        std::vector<int> word;
        for (int i = 0; i < length; ++i)
            word.push_back(128 + static_cast<int>(next() % 72));
        codes += length;
        words.push_back(word);
    }
    return words;
}
