#include "link/SendUnits.h"

#include "codes/CodeNumbers.h"

#include <algorithm>

namespace {

// The length of the command that begins with a backslash at `at`, up to its last letter.
std::size_t CommandLength(std::string_view text, std::size_t at) {
    const std::string_view command = text.substr(at);
    const auto upTo = [&](char last, std::size_t from) -> std::size_t {
        const std::size_t found = command.find(last, from);
        return found == std::string_view::npos ? command.size() : found + 1;
    };
    const auto toNextCommand = [&] {
        const std::size_t next = command.find('\\', 1);
        return next == std::string_view::npos ? command.size() : next;
    };
    if (command.size() < 3 || command[1] != '0')
        return toNextCommand();
    const char letter = command[2];
    if (letter == 'R' || letter == 'V')
        return 4;
    if (letter == 'W')
        return 3 + 5;
    if (letter < '0' || letter > '9')
        return toNextCommand();
    // The number in front of the "J" is digits only, so the look for the "J" ends with them:
    // a piece costs what it holds, never what follows it in a long text.
    const std::size_t j = command.find_first_not_of("0123456789", 2);
    if (j == std::string_view::npos || command[j] != 'J')
        return toNextCommand();
    // A register write has a blank after its "J" and ends with "NX"; a memory byte write ends
    // with its "N".
    if (j + 1 < command.size() && command[j + 1] == ' ')
        return upTo('X', upTo('N', j));
    return upTo('N', j);
}

} // namespace

std::size_t UnitLength(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return 0;
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (byte == '\\')
        length = CommandLength(text, at);
    else if (CodeTakesParameter(byte))
        length = 2;
    return std::clamp<std::size_t>(length, 1, text.size() - at);
}
