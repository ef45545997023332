// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/WordWalk.h"

#include "files/AtomicFile.h"
#include "text/PlainText.h"

std::string NextDictionaryKey(const std::filesystem::path& dictionaryFile,
                              std::string_view position) {
    // std::string compares as unsigned bytes, a text being smaller than any longer text it
    // begins with: the order the walk promises.
    const std::string current = LowerCaseLetters(position);
    std::string best(WalkEndMark);
    // Read as every other read of the dictionary: a FIFO or folder at its path is no file,
    // and is never waited on.
    const std::string content = ReadWholeFile(dictionaryFile).value_or(std::string());
    std::string_view rest = content;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string key(TrimBlanks(LowerCaseLetters(line.substr(0, equals))));
        if (key > current && key < best)
            best = std::move(key);
    }
    return best;
}

std::string NextWalkWord(const std::filesystem::path& dictionaryFile, std::string_view wordBox) {
    if (TrimBlanks(wordBox) != WalkEndMark) {
        std::string next = NextDictionaryKey(dictionaryFile, wordBox);
        if (next != WalkEndMark)
            return next;
    }
    // Past the last key: start again from the first. One restart is enough; a dictionary
    // without a reachable key would otherwise be searched for ever.
    std::string first = NextDictionaryKey(dictionaryFile, "");
    return first == WalkEndMark ? std::string() : first;
}

std::vector<std::string> WordBoxWords(std::string_view wordBox) {
    std::vector<std::string> words;
    std::string rest(TrimBlanks(wordBox));
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        words.push_back(rest.substr(0, blank));
        rest = blank == std::string::npos ? std::string()
                                          : std::string(TrimBlanks(rest.substr(blank + 1)));
    }
    return words;
}
