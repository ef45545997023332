#pragma once

#include "dictionary/DictionaryFile.h"

#include <cstddef>
#include <string>
#include <string_view>

// Turns Say Data (plain words, mnemonics, blanks and commas) into mnemonic text: mnemonics
// pass unchanged, every plain word is replaced by the translation of its dictionary entry
// (DictionarySection), and runs of blanks and commas become pause mnemonics.
//
// Entries that lead back to themselves cannot make it run without end: look-ups nest at most
// MaximumNestedLookups deep, one translation makes at most MaximumLookups look-ups and builds
// at most MaximumResultSize bytes; a look-up beyond these bounds contributes nothing. The
// bounds lie far beyond real use: the longest Say Data has 16,384 words.
[[nodiscard]] std::string TranslateText(std::string_view text, const DictionaryFile& dictionary);

inline constexpr int MaximumNestedLookups = 32;
inline constexpr long MaximumLookups = 200'000;
inline constexpr std::size_t MaximumResultSize = 4 * 1024 * 1024;
