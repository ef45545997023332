// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

// A made-up word dictionary for benchmarks: `entries` different words of letters only
// ("waaaa", "wbaaa", ...) in shuffled order, each with four of the chip's mnemonics, and Say
// Data made of its words. The same seed gives the same dictionary and Say Data every run.
struct BenchDictionary {
    std::string content;            // the file, "[words]" and one line per word
    std::vector<std::string> words; // in the order of the file
};

inline std::string BenchWord(int n) {
    std::string word = "w";
    for (int i = 0; i < 4; ++i) {
        word += static_cast<char>('a' + n % 26);
        n /= 26;
    }
    return word;
}

inline BenchDictionary MakeBenchDictionary(int entries, std::mt19937& random) {
    const char* const sounds[] = {"\\HE", "\\EH", "\\LO", "\\OW", "\\IY", "\\AX", "\\RR", "\\SE"};
    std::vector<int> order(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    BenchDictionary dictionary;
    dictionary.content = "[words]\n";
    for (int i : order) {
        dictionary.words.push_back(BenchWord(i));
        dictionary.content += dictionary.words.back() + "=";
        for (int s = 0; s < 4; ++s)
            dictionary.content += std::string(sounds[random() % 8]) + " ";
        dictionary.content += "\n";
    }
    return dictionary;
}

// `count` words of the dictionary picked at random, one blank apart; with `commas`, now and
// then a comma after a word (a pause).
inline std::string BenchSayData(const BenchDictionary& dictionary, std::size_t count, bool commas,
                                std::mt19937& random) {
    std::string sayData;
    for (std::size_t i = 0; i < count; ++i) {
        sayData += dictionary.words[random() % dictionary.words.size()];
        sayData += commas && random() % 10 == 0 ? ", " : " ";
    }
    return sayData;
}
