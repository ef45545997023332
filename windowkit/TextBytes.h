// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TextEncoding.h"

#include <QString>

#include <string>

// The text of bytes as a Qt string and back, by the rules of text/TextEncoding: bytes
// that are valid UTF-8 are read as UTF-8, others as Latin-1, and text goes back in the
// encoding it came in, so a text the user did not change comes back byte for byte.
[[nodiscard]] QString TextFromBytes(const std::string& bytes, TextEncoding encoding);
[[nodiscard]] QString TextFromBytes(const std::string& bytes);
// Latin-1 text that gained a character beyond Latin-1 goes back as UTF-8 rather than lose it.
[[nodiscard]] std::string BytesFromText(const QString& text,
                                        TextEncoding encoding = TextEncoding::Utf8);
