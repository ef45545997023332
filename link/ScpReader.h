// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/ScpGrammar.h"

#include <array>
#include <cstdint>

// Reads one SCP command, byte by byte, in the forms of ScpGrammar.h: the chip's side of the
// strings the program writes. The forms are read as one tree of their parts, so a byte is
// looked at once, whichever command it turns out to belong to.
// Hexadecimal digits are the upper-case ones the program writes; a number has 1 to
// ScpMaxDigits digits, and one written with a fixed value must have it.
class ScpReader {
  public:
    enum class Step : std::uint8_t {
        Reading,  // the byte was taken; the command goes on
        Complete, // the byte was taken and ended the command: Command() and Field() tell it
        NoFit,    // the byte cannot go on with the command; it was not taken
    };

    ScpReader();

    // True for the byte that opens every command.
    [[nodiscard]] static bool Opens(std::uint8_t byte) {
        return byte == static_cast<std::uint8_t>(ScpOpening.front());
    }

    // Starts a command whose opening byte has just been read.
    void Begin();

    [[nodiscard]] Step Read(std::uint8_t byte);

    // The command read to its end and its number fields in order (a memory byte write's
    // offset and value, a register write's register and value).
    [[nodiscard]] ScpCommand Command() const;
    [[nodiscard]] int Field(int index) const { return fields_[static_cast<std::size_t>(index)]; }

    // What the reader is in after a byte: one byte of a part of a form (a character of a
    // Text part, or the n-th digit or byte of the others), with the bytes that may come next.
    struct State {
        // The state each byte leads to, 0 where the byte cannot come (the opening's
        // backslash, state 0, follows nothing): looked up rather than worked out, as the
        // decoder reads every byte of the line through it.
        std::array<std::uint8_t, 256> Next{};
        int Require = -1;    // the number just read must have this value to get here
        int StoreField = -1; // the number just read is this field
        bool StartsNumber = false;
        int Base = 0;           // 10 or 16 for a digit of a number, 0 for any other byte
        int Form = -1;          // the form this byte ends, if it ends one
        int CompleteField = -1; // the field this last byte ends
    };

  private:
    const State* states_;
    int state_ = 0;
    int value_ = 0; // the number being read
    std::array<int, 2> fields_{};
};

// Inline: the decoder calls it for every byte of every command.
inline ScpReader::Step ScpReader::Read(std::uint8_t byte) {
    const std::uint8_t next = states_[state_].Next[byte];
    if (next == 0)
        return Step::NoFit;
    const State& to = states_[next];
    if (to.Require >= 0 && value_ != to.Require)
        return Step::NoFit;
    if (to.StoreField >= 0)
        fields_[static_cast<std::size_t>(to.StoreField)] = value_;
    if (to.StartsNumber)
        value_ = 0;
    if (to.Base != 0)
        value_ = value_ * to.Base + HexDigitValue(byte);
    state_ = next;
    if (to.Form < 0)
        return Step::Reading;
    if (to.CompleteField >= 0)
        fields_[static_cast<std::size_t>(to.CompleteField)] = value_;
    return Step::Complete;
}
