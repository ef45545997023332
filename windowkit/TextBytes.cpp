// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/TextBytes.h"

// Carries text between Qt strings and the conversions of text/TextEncoding by viewing the same
// 16-bit units as QChar or char16_t. Lengths are passed along both ways, so a zero character does
// not end the text early.
QString TextFromBytes(const std::string& bytes, TextEncoding encoding) {
    const std::u16string units = TextUnitsFromBytes(bytes, encoding);
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
}

QString TextFromBytes(const std::string& bytes) {
    return TextFromBytes(bytes, DetectEncoding(bytes));
}

std::string BytesFromText(const QString& text, TextEncoding encoding) {
    return BytesFromTextUnits(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                  static_cast<std::size_t>(text.size())),
                              encoding);
}
