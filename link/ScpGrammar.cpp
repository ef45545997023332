// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ScpGrammar.h"

#include <cassert>

// Writes a command by walking its parts in ScpForms, so the text follows the same table that
// describes the form. Field values are taken strictly in order, and only assertions check their
// count.
std::string Hex2(std::uint8_t value) {
    static constexpr char HexDigits[] = "0123456789ABCDEF";
    return {HexDigits[value >> 4], HexDigits[value & 0x0F]};
}

const ScpForm& ScpFormOf(ScpCommand command) {
    for (const ScpForm& form : ScpForms)
        if (form.Command == command)
            return form;
    // With assertions off, a command absent from the table gets the first form, R.
    assert(false && "every command has a form");
    return ScpForms.front();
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
            // A fixed number takes nothing from the caller: MemoryByteWrite with {5, 26} writes 5,
            // its own 32, then 1A, giving \05J32H1AN.
            text += std::to_string(part.Fixed >= 0 ? part.Fixed : *number++);
            break;
        case ScpPart::Kind::Hex2:
            assert(number != numbers.end());
            // The cast keeps the low eight bits, so 256 becomes 00.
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
