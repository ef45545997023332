// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipCodes.h"
#include "link/ScpReader.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// One thing the chip is told, read back from the bytes it receives.
struct ChipEvent {
    enum class Kind {
        Sound,           // a code; Value is its parameter byte for codes that take one
        MemoryByteWrite, // "\0<offset>J32H<hex hex>N": Number is the offset, Value the byte
        RegisterWrite,   // "\0<register>J <decimal>NX": Number is the register, Value the value
        CommandR,        // "\0RX"
        CommandV,        // "\0VX"
        CommandW,        // "\0W" and five bytes, in Bytes
        Malformed,       // bytes after a backslash that fit none of the above, in Bytes
    };

    Kind What = Kind::Sound;
    int Number = 0;    // the code, the offset or the register
    int Value = -1;    // the parameter byte (-1 when the code takes none), the stored value
    std::string Bytes; // CommandW's five bytes; the bytes of a malformed command

    bool operator==(const ChipEvent&) const = default;

    static ChipEvent Sound(int code, int parameter = -1) {
        return {Kind::Sound, code, parameter, {}};
    }
    static ChipEvent Memory(int offset, int value) {
        return {Kind::MemoryByteWrite, offset, value, {}};
    }
    static ChipEvent Register(int number, int value) {
        return {Kind::RegisterWrite, number, value, {}};
    }
    static ChipEvent R() { return {Kind::CommandR, 0, -1, {}}; }
    static ChipEvent V() { return {Kind::CommandV, 0, -1, {}}; }
    static ChipEvent W(std::string bytes) { return {Kind::CommandW, 0, -1, std::move(bytes)}; }
    static ChipEvent Broken(std::string bytes) {
        return {Kind::Malformed, 0, -1, std::move(bytes)};
    }
};

std::ostream& operator<<(std::ostream& out, const ChipEvent& event);

// Bytes as readable text: printable ASCII as it is, every other byte as <n> in decimal.
[[nodiscard]] std::string PrintableBytes(const std::string& bytes);

// An event with the bytes it was read from, as the chip monitor lists them.
struct DecodedEvent {
    ChipEvent Event;
    std::string Bytes;
    bool operator==(const DecodedEvent&) const = default;
};

// The one reader of the chip's byte stream in the program: the virtual chip, its monitor and
// the tests hear through it. It is fed one byte at a time and never stops: a backslash
// outside a parameter opens an SCP command, read in the forms the program writes them
// (link/ScpGrammar.h). A
// byte that cannot go on with the command being read (a letter that names no command, a
// missing digit, a code of 128 or more, a control code, a new backslash) ends it, reported
// as a broken command, and is then read on its own, as if no command had been open.
class ChipStreamDecoder {
  public:
    void feed(std::uint8_t byte);
    void feed(const std::string& bytes);

    // The events complete so far, in order; taking them empties the list.
    [[nodiscard]] std::vector<ChipEvent> TakeEvents();
    [[nodiscard]] std::vector<DecodedEvent> TakeDecoded();
    // The same into `into`, which is emptied first and whose room the decoder keeps for the
    // next events: a reader fed byte by byte allocates nothing for them.
    void TakeDecoded(std::vector<DecodedEvent>& into) {
        into.clear();
        into.swap(events_);
    }
    [[nodiscard]] const std::vector<DecodedEvent>& Decoded() const { return events_; }

    // A command left half read is reported as broken now: the line has been quiet too long
    // for the rest of it to come.
    void EndHalfRead();

    // True when no code or command is half received.
    [[nodiscard]] bool Idle() const { return state_ == State::Code; }

    // True while the bytes read belong to an SCP command (the backslash has been read).
    [[nodiscard]] bool InCommand() const {
        return state_ != State::Code && state_ != State::Parameter;
    }

  private:
    enum class State {
        Code,      // waiting for a code or a backslash
        Parameter, // the code in code_ waits for its parameter byte
        Command,   // reading an SCP command
    };

    void Emit(ChipEvent event);
    void Malformed();
    [[nodiscard]] ChipEvent CommandRead() const;

    State state_ = State::Code;
    std::string command_; // the bytes of the code or command being read
    std::uint8_t code_ = 0;
    ScpReader reader_;
    std::vector<DecodedEvent> events_;
};

// All events of a byte stream, for tests that look at what arrived.
[[nodiscard]] std::vector<ChipEvent> DecodeChipStream(const std::string& bytes);
