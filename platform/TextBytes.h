#pragma once

#include <QString>

#include <string>

// Files and code strings are bytes; windows show text. The conversion happens at the
// window's edge: bytes that are valid UTF-8 are read as UTF-8, others as Latin-1, and text
// goes back in the encoding it came in, so a text the user did not change comes back byte
// for byte.
enum class TextEncoding { Utf8, Latin1 };

[[nodiscard]] TextEncoding DetectEncoding(const std::string& bytes);
[[nodiscard]] QString TextFromBytes(const std::string& bytes, TextEncoding encoding);
[[nodiscard]] QString TextFromBytes(const std::string& bytes);
// Latin-1 text that gained a character beyond Latin-1 goes back as UTF-8 rather than lose it.
[[nodiscard]] std::string BytesFromText(const QString& text,
                                        TextEncoding encoding = TextEncoding::Utf8);
