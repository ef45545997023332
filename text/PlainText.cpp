// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/PlainText.h"

// Trims spaces, lowers ASCII letters and shapes message sentences without consulting the locale.
// TrimBlanks returns a view into the caller's text, while the string functions return copies.
std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

char LowerCaseLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCaseLetters(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = LowerCaseLetter(c);
    return lower;
}

std::string SentenceOf(std::string_view text) {
    std::string sentence(text);
    if (!sentence.empty() && sentence.front() >= 'a' && sentence.front() <= 'z')
        sentence.front() = static_cast<char>(sentence.front() - 'a' + 'A');
    // Empty text stays empty, and a full stop already at the end is not doubled.
    if (!sentence.empty() && !sentence.ends_with('.'))
        sentence += '.';
    return sentence;
}
