// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The forms of the chip's Serial Control Protocol commands that the program writes: the one
// description from which the strings are written (ScpStrings.h), cut into whole pieces for
// the sender (SendUnits.h) and read back from the chip's byte stream (ScpReader.h).
//
// Every command opens with a backslash and the digit 0; numbers travel as decimal digits in
// front of the letter that takes them, a stored byte as two upper-case hexadecimal digits.

enum class ScpCommand : std::uint8_t {
    R,               // "\0RX": stop
    V,               // "\0VX"
    W,               // "\0W" and five bytes
    RegisterWrite,   // "\0<register>J <decimal value>NX"
    MemoryByteWrite, // "\0<offset>J32H<hex hex>N"
};

inline constexpr std::string_view ScpOpening = "\\0";

// The longest run of digits a number may have: the program's numbers stay far below it.
inline constexpr int ScpMaxDigits = 6;

// How many bytes follow "\0W".
inline constexpr int ScpWByteCount = 5;

// One piece of a command's form after the opening.
struct ScpPart {
    enum class Kind : std::uint8_t {
        Text,    // these characters exactly
        Decimal, // 1 to ScpMaxDigits decimal digits
        Hex2,    // two upper-case hexadecimal digits, a byte
        Bytes,   // Count bytes, any values, not text
    };
    Kind What = Kind::Text;
    std::string_view Characters{}; // Text
    int Fixed = -1;                // Decimal: the one value it is written with, -1 for a field
    int Count = 0;                 // Bytes

    // A part that carries a value of its own; the command's fields are these, in order.
    [[nodiscard]] constexpr bool IsField() const {
        return What == Kind::Hex2 || What == Kind::Bytes || (What == Kind::Decimal && Fixed < 0);
    }

    static constexpr ScpPart Text(std::string_view characters) {
        return {Kind::Text, characters, -1, 0};
    }
    static constexpr ScpPart Number() { return {Kind::Decimal, {}, -1, 0}; }
    // A number the chip wants written, always with the same value.
    static constexpr ScpPart Written(int value) { return {Kind::Decimal, {}, value, 0}; }
    static constexpr ScpPart HexByte() { return {Kind::Hex2, {}, -1, 0}; }
    static constexpr ScpPart Bytes(int count) { return {Kind::Bytes, {}, -1, count}; }
};

struct ScpForm {
    ScpCommand Command = ScpCommand::R;
    // The parts that tell the command from the others, from the start of the parts; the
    // sender knows a command by them.
    int LeadParts = 1;
    std::array<ScpPart, 6> Parts{};
    int PartCount = 0;

    [[nodiscard]] constexpr std::span<const ScpPart> Pieces() const {
        return {Parts.data(), static_cast<std::size_t>(PartCount)};
    }
};

// A byte as exactly two upper-case hexadecimal digits: 0 -> "00", 26 -> "1A", 255 -> "FF".
[[nodiscard]] std::string Hex2(std::uint8_t value);

// The value of an upper-case hexadecimal digit, -1 for any other byte.
[[nodiscard]] constexpr int HexDigitValue(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    return -1;
}

// Every form, in the order a reader tries them: a register write's "J " before a memory
// write's "J", so that the longer lead wins.
inline constexpr std::array<ScpForm, 5> ScpForms = {{
    {ScpCommand::R, 1, {ScpPart::Text("R"), ScpPart::Text("X")}, 2},
    {ScpCommand::V, 1, {ScpPart::Text("V"), ScpPart::Text("X")}, 2},
    // The five bytes are values, not text: a backslash among them is a byte.
    {ScpCommand::W, 1, {ScpPart::Text("W"), ScpPart::Bytes(ScpWByteCount)}, 2},
    {ScpCommand::RegisterWrite,
     2,
     {ScpPart::Number(), ScpPart::Text("J "), ScpPart::Number(), ScpPart::Text("NX")},
     4},
    {ScpCommand::MemoryByteWrite,
     2,
     {ScpPart::Number(), ScpPart::Text("J"), ScpPart::Written(32), ScpPart::Text("H"),
      ScpPart::HexByte(), ScpPart::Text("N")},
     6},
}};

[[nodiscard]] const ScpForm& ScpFormOf(ScpCommand command);

// The command written with its fields in order: numbers for the Decimal and Hex2 fields,
// `bytes` for a Bytes field. Register 7, value 96 -> "\07J 96NX".
[[nodiscard]] std::string WriteScp(ScpCommand command, std::initializer_list<int> numbers = {},
                                   std::string_view bytes = {});
