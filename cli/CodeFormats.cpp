// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CodeFormats.h"

#include "codes/CodeList.h"
#include "link/ScpStrings.h"

#include <algorithm>
#include <cctype>
#include <iterator>

// Turns a string of codes into the form a user asked for, and decides which names a C array may
// bear. CodeFormatNamed maps the user's word to an enumerator, giving nullopt for an unknown one,
// and FormatCodes then builds the whole text in memory. The two name checks stand apart:
// FormatCodes calls neither, so a name bound for the C form has to pass both beforehand. All
// functions work on their arguments alone and share only the constant keyword table.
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

// List and C take their numbers from the same CodeListText, so the two forms cannot differ in how
// a code is written. The switch has no default, which lets the compiler warn when an enumerator is
// added without a case here.
std::string FormatCodes(const std::string& codes, CodeFormat format, std::string_view arrayName) {
    switch (format) {
    case CodeFormat::List:
        return CodeListText(codes) + "\n";
    // No line break is added, because in raw output it would count as one more code.
    case CodeFormat::Bytes:
        return codes;
    case CodeFormat::Hex: {
        std::string text;
        for (const char c : codes) {
            // The blank goes before each pair but the first, so none trails: codes 128 and 131
            // give "80 83". With no codes at all the result is a bare line break.
            if (!text.empty())
                text += ' ';
            // Where char is signed, code 131 is held as -125; the cast brings back 131 before it
            // is written as digits.
            text += Hex2(static_cast<unsigned char>(c));
        }
        return text + "\n";
    }
    case CodeFormat::C: {
        const std::string list = CodeListText(codes);
        // Codes 128 and 131 under the name "hello" give "static const unsigned char hello[] = {
        // 128, 131 };". The opening piece already ends in a blank, so an empty list adds no second
        // one before the brace. The name is pasted in as it stands.
        return "static const unsigned char " + std::string(arrayName) + "[] = { " + list +
               (list.empty() ? "" : " ") + "};\n";
    }
    }
    // Reached only by a value outside the four enumerators, since every case returns.
    return {};
}

// Tells only whether the spelling is right: "int" passes here and is left to IsReservedInC to
// catch.
bool IsCIdentifier(std::string_view name) {
    // The empty test has to come first, as front() on an empty view is undefined. A leading digit
    // is the one thing the loop below would let through: "1a" fails here, "a1" passes.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    // The casts matter because the character functions are undefined for negative values other
    // than EOF. In some locales isalnum also accepts bytes from 128 up, so these are turned down
    // separately and the answer stays the same in every locale.
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_') ||
            static_cast<unsigned char>(c) >= 128)
            return false;
    return true;
}

namespace {

// The keywords of C23 and C++20 written in lower case, alternative tokens included, in order;
// C's capitalised ones (_Bool, _Atomic, ...) are among the names kept for the compilers.
constexpr std::string_view Keywords[] = {"alignas",
                                         "alignof",
                                         "and",
                                         "and_eq",
                                         "asm",
                                         "auto",
                                         "bitand",
                                         "bitor",
                                         "bool",
                                         "break",
                                         "case",
                                         "catch",
                                         "char",
                                         "char16_t",
                                         "char32_t",
                                         "char8_t",
                                         "class",
                                         "co_await",
                                         "co_return",
                                         "co_yield",
                                         "compl",
                                         "concept",
                                         "const",
                                         "const_cast",
                                         "consteval",
                                         "constexpr",
                                         "constinit",
                                         "continue",
                                         "decltype",
                                         "default",
                                         "delete",
                                         "do",
                                         "double",
                                         "dynamic_cast",
                                         "else",
                                         "enum",
                                         "explicit",
                                         "export",
                                         "extern",
                                         "false",
                                         "float",
                                         "for",
                                         "friend",
                                         "goto",
                                         "if",
                                         "inline",
                                         "int",
                                         "long",
                                         "mutable",
                                         "namespace",
                                         "new",
                                         "noexcept",
                                         "not",
                                         "not_eq",
                                         "nullptr",
                                         "operator",
                                         "or",
                                         "or_eq",
                                         "private",
                                         "protected",
                                         "public",
                                         "register",
                                         "reinterpret_cast",
                                         "requires",
                                         "restrict",
                                         "return",
                                         "short",
                                         "signed",
                                         "sizeof",
                                         "static",
                                         "static_assert",
                                         "static_cast",
                                         "struct",
                                         "switch",
                                         "template",
                                         "this",
                                         "thread_local",
                                         "throw",
                                         "true",
                                         "try",
                                         "typedef",
                                         "typeid",
                                         "typename",
                                         "typeof",
                                         "typeof_unqual",
                                         "union",
                                         "unsigned",
                                         "using",
                                         "virtual",
                                         "void",
                                         "volatile",
                                         "wchar_t",
                                         "while",
                                         "xor",
                                         "xor_eq"};

} // namespace

// Takes the name as already found to be an identifier and does not check its spelling. The
// comparison minds case, as C does: "int" is reserved and "Int" is not.
bool IsReservedInC(std::string_view name) {
    // The size test guards name[1], so a lone "_" is read no further. "_Bool" and "__x" are
    // reserved by this rule, while "_x" goes on to the table and is not found there.
    if (name.starts_with("__") ||
        (name.size() >= 2 && name[0] == '_' && std::isupper(static_cast<unsigned char>(name[1]))))
        return true;
    // Binary search needs the table in ascending byte order, and a keyword put in the wrong place
    // may be missed without any error. The underscore sorts after digits and capitals but before
    // small letters, hence "const_cast" before "consteval", and "char16_t" before "char8_t".
    return std::binary_search(std::begin(Keywords), std::end(Keywords), name);
}
