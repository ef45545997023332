/*
 * Maps a format word to a CodeFormat and renders a code string in that form. The C form puts the
 * array name into the source text unchecked, so a name has to pass IsCIdentifier before it gets
 * there.
 */
#include "app/CodeFormats.h"

#include "codes/CodeList.h"
#include "link/ScpStrings.h"

#include <cctype>

std::optional<CodeFormat> CodeFormatNamed(std::string_view name) {
    if (name == "list")
        return CodeFormat::List;
    if (name == "bytes")
        return CodeFormat::Bytes;
    if (name == "hex")
        return CodeFormat::Hex;
    if (name == "c")
        return CodeFormat::C;
    return std::nullopt;
}

std::string FormatCodes(const std::string& codes, CodeFormat format, std::string_view arrayName) {
    switch (format) {
    case CodeFormat::List:
        return CodeListText(codes) + "\n";
    case CodeFormat::Bytes:
        return codes;
    case CodeFormat::Hex: {
        std::string text;
        for (const char c : codes) {
            // The blank goes before each byte but the first, so the bytes 128 and 10 give "80 0A"
            // with none at the end.
            if (!text.empty())
                text += ' ';
            text += Hex2(static_cast<unsigned char>(c));
        }
        return text + "\n";
    }
    case CodeFormat::C: {
        const std::string list = CodeListText(codes);
        // With no codes the list is empty and its closing blank is left out, which gives "{ };".
        return "static const unsigned char " + std::string(arrayName) + "[] = { " + list +
               (list.empty() ? "" : " ") + "};\n";
    }
    }
    return {};
}

bool IsCIdentifier(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    // What isalnum accepts depends on the locale; the limit of 128 keeps out accented letters that
    // an 8-bit locale would let through.
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_') ||
            static_cast<unsigned char>(c) >= 128)
            return false;
    return true;
}
