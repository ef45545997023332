// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Small byte-text operations shared by the encoder, the profile files and the word walk.
// Only the ASCII letters A to Z have a case here: other bytes (the system code page's letters
// among them) stay as they are.

// Blanks (the space character only) removed from both ends.
[[nodiscard]] std::string_view TrimBlanks(std::string_view text);

// The text as a sentence for a message: its first letter a capital, a full stop at its end.
[[nodiscard]] std::string SentenceOf(std::string_view text);

// A to Z turned to a to z.
[[nodiscard]] char LowerCaseLetter(char c);
[[nodiscard]] std::string LowerCaseLetters(std::string_view text);
