// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/SendUnits.h"

#include "chipfacts/ChipCodes.h"
#include "link/ScpGrammar.h"

#include <algorithm>

namespace {

constexpr std::size_t Unmatched = std::string_view::npos;

// Where the lead of `form` ends when the command's parts from `at` open with it, or Unmatched.
// The sender cuts its own strings, so it knows a command by its lead alone and leaves the
// checking of numbers and values to the chip.
std::size_t LeadEnd(std::string_view command, std::size_t at, const ScpForm& form) {
    for (const ScpPart& part : form.Pieces().first(static_cast<std::size_t>(form.LeadParts))) {
        switch (part.What) {
        case ScpPart::Kind::Text:
            for (const char c : part.Characters)
                if (at >= command.size() || command[at++] != c)
                    return Unmatched;
            break;
        case ScpPart::Kind::Decimal:
        case ScpPart::Kind::Hex2: {
            // The digits end at the first byte that is none, so the look for them ends with
            // them: a piece costs what it holds, never what follows it in a long text.
            const std::size_t start = at;
            const bool hex = part.What == ScpPart::Kind::Hex2;
            while (at < command.size() &&
                   (hex ? HexDigitValue(static_cast<std::uint8_t>(command[at])) >= 0
                        : command[at] >= '0' && command[at] <= '9'))
                ++at;
            if (at == start)
                return Unmatched;
            break;
        }
        case ScpPart::Kind::Bytes:
            at += static_cast<std::size_t>(part.Count);
            break;
        }
    }
    return at;
}

// How the sender finds the end of a command after its lead: by counting, when the rest is
// letters and bytes, or by looking for the letters that close it, when digits take as many
// places as their value needs.
struct Ending {
    bool Counted = false;
    std::size_t Length = 0;        // counted
    std::string_view Closing = {}; // looked for
};

constexpr std::array<Ending, ScpForms.size()> Endings = [] {
    std::array<Ending, ScpForms.size()> endings{};
    for (std::size_t f = 0; f < ScpForms.size(); ++f) {
        const auto rest =
            ScpForms[f].Pieces().subspan(static_cast<std::size_t>(ScpForms[f].LeadParts));
        Ending& ending = endings[f];
        ending.Counted = std::ranges::all_of(rest, [](const ScpPart& part) {
            return part.What == ScpPart::Kind::Text || part.What == ScpPart::Kind::Bytes;
        });
        for (const ScpPart& part : rest)
            ending.Length += part.What == ScpPart::Kind::Text
                                 ? part.Characters.size()
                                 : static_cast<std::size_t>(part.Count);
        ending.Closing = rest.back().Characters;
    }
    return endings;
}();

// The length of the command that begins with a backslash at `at`, up to its last letter.
std::size_t CommandLength(std::string_view text, std::size_t at) {
    const std::string_view command = text.substr(at);
    const auto toNextCommand = [&] {
        const std::size_t next = command.find(ScpOpening.front(), 1);
        return next == std::string_view::npos ? command.size() : next;
    };
    if (!command.starts_with(ScpOpening))
        return toNextCommand();
    for (std::size_t f = 0; f < ScpForms.size(); ++f) {
        std::size_t end = LeadEnd(command, ScpOpening.size(), ScpForms[f]);
        if (end == Unmatched)
            continue;
        const Ending& ending = Endings[f];
        if (ending.Counted)
            return end + ending.Length;
        for (const char letter : ending.Closing) {
            const std::size_t found = command.find(letter, end);
            end = found == std::string_view::npos ? command.size() : found + 1;
        }
        return end;
    }
    return toNextCommand();
}

} // namespace

std::size_t UnitLength(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return 0;
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (byte == ScpOpening.front())
        length = CommandLength(text, at);
    else if (CodeTakesParameter(byte))
        length = 2;
    return std::clamp<std::size_t>(length, 1, text.size() - at);
}
