// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Mnemonic text ("\IY \EH") to the code string the chip plays, one byte per character.

// The canonical token form: upper case, every run of separators one backslash, each token
// preceded by a blank.
[[nodiscard]] std::string NormalizeCodeText(std::string_view text);

// Reads the tokens of the canonical form: "\0" is byte 0, a number 1 to 255 is that byte, a
// name is looked up in the code table (a note becomes PitchCode and its pitch); anything else is
// dropped.
[[nodiscard]] std::string EncodeCodeText(std::string_view text);

// The codes of the text appended to `codes`. Text that begins with a separator (a backslash or
// a blank) gives the same codes as it does after any other text, so the codes of such pieces
// appended one after the other are the codes of the pieces joined.
void AppendCodeText(std::string_view text, std::string& codes);

// A token of mnemonic text that gives no code: a name the code table lacks ("\BOGUS"), or a
// number no byte holds ("\300"). EncodeCodeText drops both; the program tells the user.
enum class LeftOutReason { NamesNoCode, NumberAbove255 };
struct LeftOutToken {
    std::string token; // as written, with the backslash in front
    LeftOutReason reason = LeftOutReason::NamesNoCode;
    bool operator==(const LeftOutToken&) const = default;
};
// The tokens of the text that EncodeCodeText drops, in order.
[[nodiscard]] std::vector<LeftOutToken> LeftOutTokens(std::string_view text);
