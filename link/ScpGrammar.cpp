#include "link/ScpGrammar.h"

#include <cassert>

namespace {

constexpr ScpPart Text(std::string_view characters) {
    return {ScpPart::Kind::Text, characters, -1, 0};
}
constexpr ScpPart Field() {
    return {ScpPart::Kind::Decimal, {}, -1, 0};
}
// A number the chip wants written, always with the same value.
constexpr ScpPart Written(int value) {
    return {ScpPart::Kind::Decimal, {}, value, 0};
}
constexpr ScpPart HexByte() {
    return {ScpPart::Kind::Hex2, {}, -1, 0};
}
constexpr ScpPart Bytes(int count) {
    return {ScpPart::Kind::Bytes, {}, -1, count};
}

constexpr std::array<ScpForm, 5> Forms = {{
    {ScpCommand::R, 1, {Text("R"), Text("X")}, 2},
    {ScpCommand::V, 1, {Text("V"), Text("X")}, 2},
    // The five bytes are values, not text: a backslash among them is a byte.
    {ScpCommand::W, 1, {Text("W"), Bytes(ScpWByteCount)}, 2},
    {ScpCommand::RegisterWrite, 2, {Field(), Text("J "), Field(), Text("NX")}, 4},
    {ScpCommand::MemoryByteWrite,
     2,
     {Field(), Text("J"), Written(32), Text("H"), HexByte(), Text("N")},
     6},
}};

} // namespace

std::string Hex2(std::uint8_t value) {
    static constexpr char HexDigits[] = "0123456789ABCDEF";
    return {HexDigits[value >> 4], HexDigits[value & 0x0F]};
}

std::span<const ScpForm> ScpForms() {
    return Forms;
}

const ScpForm& ScpFormOf(ScpCommand command) {
    for (const ScpForm& form : Forms)
        if (form.Command == command)
            return form;
    assert(false && "every command has a form");
    return Forms.front();
}

std::string WriteScp(ScpCommand command, std::initializer_list<int> numbers,
                     std::string_view bytes) {
    std::string text(ScpOpening);
    const int* number = numbers.begin();
    for (const ScpPart& part : ScpFormOf(command).Pieces()) {
        switch (part.What) {
        case ScpPart::Kind::Text:
            text += part.Characters;
            break;
        case ScpPart::Kind::Decimal:
            assert(part.Fixed >= 0 || number != numbers.end());
            text += std::to_string(part.Fixed >= 0 ? part.Fixed : *number++);
            break;
        case ScpPart::Kind::Hex2:
            assert(number != numbers.end());
            text += Hex2(static_cast<std::uint8_t>(*number++));
            break;
        case ScpPart::Kind::Bytes:
            assert(bytes.size() == static_cast<std::size_t>(part.Count));
            text += bytes;
            break;
        }
    }
    assert(number == numbers.end());
    return text;
}
