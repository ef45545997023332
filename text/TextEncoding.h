// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Files and code strings are bytes; windows show text, which is UTF-16. Bytes that are valid
// UTF-8 are read as UTF-8, others as Latin-1, and text goes back in the encoding it came in,
// so a text the user did not change comes back byte for byte. windowkit/TextBytes puts the
// text into Qt's strings.
enum class TextEncoding { Utf8, Latin1 };

// UTF-8 in its strict form: shortest sequences only, no surrogates, nothing beyond U+10FFFF.
[[nodiscard]] bool IsValidUtf8(std::string_view bytes);

[[nodiscard]] TextEncoding DetectEncoding(std::string_view bytes);

// The bytes as text: Latin-1 gives each byte its own character; UTF-8 decodes, a byte
// order mark included, and turns each byte that is not part of a valid sequence into U+FFFD.
[[nodiscard]] std::u16string TextUnitsFromBytes(std::string_view bytes, TextEncoding encoding);

// The text as bytes: Latin-1 when asked and every character fits, UTF-8 otherwise, so that
// Latin-1 text that gained a character beyond Latin-1 does not lose it. A lone surrogate,
// which no encoding can hold, becomes U+FFFD.
[[nodiscard]] std::string BytesFromTextUnits(std::u16string_view text,
                                             TextEncoding encoding = TextEncoding::Utf8);
