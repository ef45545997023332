// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/CodeText.h"

#include "chipfacts/ChipCodes.h"
#include "codes/CodeTable.h"
#include "text/NumberReading.h"

#include <optional>

namespace {

bool IsTokenCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#';
}

constexpr char ZeroCode = 0;

// The bytes of one token, appended to the code string.
void EncodeToken(std::string_view token, std::string& codes) {
    if (token == "\\0") {
        codes += ZeroCode;
        return;
    }
    // The character in front of the number is skipped whatever it is: a backslash, or the
    // first letter of a leading word.
    const double number = ReadNumber(token.substr(1));
    if (number > 0) {
        // A number with no byte (above 255) is dropped like an unknown name.
        if (number <= 255)
            codes += static_cast<char>(static_cast<unsigned char>(RoundHalfEven(number)));
        return;
    }
    const int index = FindCode(token);
    if (index < FirstNoteIndex) {
        codes += CodeByte(index);
    } else if (index < NoSuchCode) {
        // A note plays as the pitch instruction followed by the note's pitch byte.
        codes += CodeByte(PitchCode);
        codes += CodeByte(NotePitch(index));
    }
}

// Why EncodeToken gives nothing for an upper-case token; nothing when it gives a code.
std::optional<LeftOutReason> WhyLeftOut(std::string_view token) {
    if (token == "\\0")
        return std::nullopt;
    const double number = ReadNumber(token.substr(1));
    if (number > 0)
        return number <= 255 ? std::nullopt : std::optional(LeftOutReason::NumberAbove255);
    if (FindCode(token) < NoSuchCode)
        return std::nullopt;
    return LeftOutReason::NamesNoCode;
}

} // namespace

std::vector<LeftOutToken> LeftOutTokens(std::string_view text) {
    std::vector<LeftOutToken> leftOut;
    std::string written;
    std::string upper;
    auto close = [&] {
        if (upper.empty())
            return;
        if (const std::optional<LeftOutReason> why = WhyLeftOut("\\" + upper))
            leftOut.push_back({"\\" + written, *why});
        written.clear();
        upper.clear();
    };
    for (char c : text) {
        if (!IsTokenCharacter(UpperAscii(c))) {
            close();
            continue;
        }
        written += c;
        upper += UpperAscii(c);
    }
    close();
    return leftOut;
}

std::string NormalizeCodeText(std::string_view text) {
    // A run of separators (anything but letters, digits and "#") becomes one backslash
    // written as " \"; a run at the very end is dropped.
    std::string canonical;
    canonical.reserve(text.size() + text.size() / 2);
    bool separatorPending = false;
    for (char c : text) {
        c = UpperAscii(c);
        if (!IsTokenCharacter(c)) {
            separatorPending = true;
            continue;
        }
        if (separatorPending) {
            canonical += " \\";
            separatorPending = false;
        }
        canonical += c;
    }
    return canonical;
}

void AppendCodeText(std::string_view text, std::string& codes) {
    // The tokens of the canonical form, read straight from the text: a token is a run of
    // token characters, upper-cased, with the backslash of the canonical form in front unless
    // it opens the text.
    std::string token;
    bool inToken = false;
    bool separatorSeen = false;
    for (char c : text) {
        c = UpperAscii(c);
        if (IsTokenCharacter(c)) {
            if (!inToken) {
                token.clear();
                if (separatorSeen)
                    token += '\\';
                inToken = true;
            }
            token += c;
            continue;
        }
        if (inToken) {
            EncodeToken(token, codes);
            inToken = false;
        }
        separatorSeen = true;
    }
    if (inToken)
        EncodeToken(token, codes);
}

std::string EncodeCodeText(std::string_view text) {
    std::string codes;
    AppendCodeText(text, codes);
    return codes;
}
