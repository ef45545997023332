#include "link/SendUnits.h"

#include "codes/CodeNumbers.h"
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
            if (command.substr(at, part.Characters.size()) != part.Characters)
                return Unmatched;
            at += part.Characters.size();
            break;
        case ScpPart::Kind::Decimal:
        case ScpPart::Kind::Hex2: {
            // The digits end at the first byte that is none, so the look for them ends with
            // them: a piece costs what it holds, never what follows it in a long text.
            const std::string_view digits =
                part.What == ScpPart::Kind::Decimal ? "0123456789" : "0123456789ABCDEF";
            const std::size_t end = std::min(command.find_first_not_of(digits, at), command.size());
            if (end == at)
                return Unmatched;
            at = end;
            break;
        }
        case ScpPart::Kind::Bytes:
            at += static_cast<std::size_t>(part.Count);
            break;
        }
    }
    return at;
}

// The length of the command that begins with a backslash at `at`, up to its last letter.
std::size_t CommandLength(std::string_view text, std::size_t at) {
    const std::string_view command = text.substr(at);
    const auto toNextCommand = [&] {
        const std::size_t next = command.find(ScpOpening.front(), 1);
        return next == std::string_view::npos ? command.size() : next;
    };
    if (!command.starts_with(ScpOpening))
        return toNextCommand();
    for (const ScpForm& form : ScpForms()) {
        std::size_t end = LeadEnd(command, ScpOpening.size(), form);
        if (end == Unmatched)
            continue;
        const auto rest = form.Pieces().subspan(static_cast<std::size_t>(form.LeadParts));
        const bool counted = std::ranges::all_of(rest, [](const ScpPart& part) {
            return part.What == ScpPart::Kind::Text || part.What == ScpPart::Kind::Bytes;
        });
        if (counted) {
            for (const ScpPart& part : rest)
                end += part.What == ScpPart::Kind::Text ? part.Characters.size()
                                                        : static_cast<std::size_t>(part.Count);
            return end;
        }
        // Digits take as many places as their value needs: the command ends with the letters
        // that close it.
        for (const char letter : rest.back().Characters) {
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
