// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextEncoding.h"

namespace {

// Converts between bytes and UTF-16 text on top of one strict UTF-8 decoder. DecodeAt judges the
// sequence at one position, and both IsValidUtf8 and TextUnitsFromBytes step on by the length it
// returns, so they agree on what is valid. The encoding found by DetectEncoding can be passed to
// both conversions. Latin-1 needs no table, as its 256 values equal the first 256 code points.
constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the UTF-8 sequence at bytes[at], and its length; length 0 when no valid
// sequence starts there.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// Takes the length from the lead byte, adds six bits for each continuation byte and then checks
// the value. E2 82 AC goes from 2 to 0x82 to 0x20AC, the euro sign. The caller must keep `at`
// below the size of the bytes.
Decoded DecodeAt(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {};
    }
    if (bytes.size() - at < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + i]);
        if (!IsContinuation(byte))
            return {};
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // These pass the byte tests above and show only in the value: E0 80 80 gives 0, below 0x800,
    // and F4 90 80 80 gives 0x110000.
    if (codePoint < smallest || surrogate || codePoint > 0x10FFFF)
        return {};
    return {codePoint, length};
}

void AppendUtf16(std::u16string& text, char32_t codePoint) {
    if (codePoint < 0x10000) {
        text += static_cast<char16_t>(codePoint);
        return;
    }
    // Leaves twenty bits, ten for each surrogate: U+1F600 becomes 0xF600, written as D83D DE00.
    codePoint -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    text += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

void AppendUtf8(std::string& bytes, char32_t codePoint) {
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | codePoint >> 6);
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | codePoint >> 12);
        bytes += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | codePoint >> 18);
        bytes += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = DecodeAt(bytes, at).length;
        // Length 0 has to end the loop, since adding it would never move on.
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

TextEncoding DetectEncoding(std::string_view bytes) {
    return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Latin1;
}

std::u16string TextUnitsFromBytes(std::string_view bytes, TextEncoding encoding) {
    std::u16string text;
    text.reserve(bytes.size());
    if (encoding == TextEncoding::Latin1) {
        for (char byte : bytes)
            text += static_cast<char16_t>(static_cast<unsigned char>(byte));
        return text;
    }
    for (std::size_t at = 0; at < bytes.size();) {
        const Decoded decoded = DecodeAt(bytes, at);
        if (decoded.length == 0) {
            text += static_cast<char16_t>(Replacement);
            // Only one byte is skipped, so a valid sequence right after a bad byte is still
            // decoded.
            ++at;
        } else {
            AppendUtf16(text, decoded.codePoint);
            at += decoded.length;
        }
    }
    return text;
}

std::string BytesFromTextUnits(std::u16string_view text, TextEncoding encoding) {
    std::string bytes;
    bytes.reserve(text.size());
    if (encoding == TextEncoding::Latin1) {
        // All units are checked before the first is written, so the result never mixes two
        // encodings.
        bool fits = true;
        for (char16_t unit : text)
            fits = fits && unit <= 0xFF;
        if (fits) {
            for (char16_t unit : text)
                bytes += static_cast<char>(static_cast<unsigned char>(unit));
            return bytes;
        }
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // The inverse of AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
            // U+1F600.
            AppendUtf8(bytes, 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                                  (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(bytes, Replacement);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}
