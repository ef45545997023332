/*
 * Reads a byte stream through a state machine and collects the events it spells. The byte-wise
 * feed handles plain codes, parameters and the bytes of a W command itself and leaves the other
 * states to ReadCommandByte; finished events pass through Emit, which stores them and returns to
 * State::Code. Between events command_ holds the bytes read since the last one, so a broken
 * command can be reported whole. The state outlasts a call, so a command may arrive in pieces.
 */
#include "chip/ChipStreamDecoder.h"

#include "codes/CodeNumbers.h"

namespace {

bool IsDigit(std::uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

// Lower-case letters are refused: only 0 to 9 and A to F have a value, and -1 means no hexadecimal
// digit.
int HexValue(std::uint8_t byte) {
    if (IsDigit(byte))
        return byte - '0';
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    return -1;
}

// Numbers in the commands stay far below this; a longer run of digits is not one of them.
constexpr int MaxDigits = 6;

} // namespace

std::string PrintableBytes(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        // Plain char may be signed; without the cast byte 200 could print as -56. The bytes 65 and
        // 10 come out as "A<10>".
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127)
            text += c;
        else
            text += "<" + std::to_string(byte) + ">";
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const ChipEvent& event) {
    switch (event.What) {
    case ChipEvent::Kind::Sound:
        out << "Sound(" << event.Number;
        // -1 means no parameter, so a parameter of 0 is still written: "Sound(65)" differs from
        // "Sound(65, 0)".
        if (event.Value >= 0)
            out << ", " << event.Value;
        return out << ")";
    case ChipEvent::Kind::MemoryByteWrite:
        return out << "Memory(" << event.Number << ", " << event.Value << ")";
    case ChipEvent::Kind::RegisterWrite:
        return out << "Register(" << event.Number << ", " << event.Value << ")";
    case ChipEvent::Kind::CommandR:
        return out << "\\0RX";
    case ChipEvent::Kind::CommandV:
        return out << "\\0VX";
    case ChipEvent::Kind::CommandW:
        return out << "\\0W" << PrintableBytes(event.Bytes);
    case ChipEvent::Kind::Malformed:
        return out << "Malformed(" << PrintableBytes(event.Bytes) << ")";
    }
    return out;
}

void ChipStreamDecoder::Emit(ChipEvent event) {
    // The bytes are copied out of command_ before it is cleared for the next event.
    events_.push_back({std::move(event), command_});
    state_ = State::Code;
    command_.clear();
}

void ChipStreamDecoder::Malformed() {
    Emit(ChipEvent::Broken(command_));
}

void ChipStreamDecoder::feed(const std::string& bytes) {
    for (const char c : bytes)
        feed(static_cast<std::uint8_t>(c));
}

void ChipStreamDecoder::feed(std::uint8_t byte) {
    switch (state_) {
    case State::Code:
        command_.assign(1, static_cast<char>(byte));
        if (byte == '\\')
            state_ = State::Opening;
        else if (CodeTakesParameter(byte)) {
            // No event yet: the code waits here until its parameter byte completes it.
            number_ = byte;
            state_ = State::Parameter;
        } else
            Emit(ChipEvent::Sound(byte));
        return;
    case State::Parameter:
        // A parameter is any byte, a backslash too.
        command_ += static_cast<char>(byte);
        Emit(ChipEvent::Sound(number_, byte));
        return;
    case State::WBytes:
        // The five bytes after "\0W" are values, not text.
        command_ += static_cast<char>(byte);
        // Three bytes for the backslash, "0" and "W", then the five values; substr(3) drops the
        // opening three.
        if (command_.size() == 3 + 5)
            Emit(ChipEvent::W(command_.substr(3)));
        return;
    default:
        break;
    }
    if (!ReadCommandByte(byte)) {
        // A byte that cannot go on with the command ends it, which is reported as it stands,
        // and is read on its own: a backslash opens the next command, a code plays.
        Malformed();
        // Malformed has put the state back to Code, which accepts any byte, so this goes only one
        // call deep. After a backslash, "05A" reports the command up to the 5 as broken and then
        // reads "A" as a code.
        feed(byte);
    }
}

// A code waiting for its parameter is not a command, so it goes on waiting.
void ChipStreamDecoder::EndHalfRead() {
    if (InCommand())
        Malformed();
}

bool ChipStreamDecoder::ReadCommandByte(std::uint8_t byte) {
    // Added before the byte is checked, because the cases that finish a command call Emit, which
    // stores command_; a refused byte is taken off again at the end.
    command_ += static_cast<char>(byte);
    switch (state_) {
    case State::Code:
    case State::Parameter:
    case State::WBytes:
        return true;
    case State::Opening:
        if (byte != '0')
            break;
        state_ = State::Command;
        return true;
    case State::Command:
        if (byte == 'R' || byte == 'V') {
            letter_ = static_cast<char>(byte);
            state_ = State::LetterX;
        } else if (byte == 'W') {
            state_ = State::WBytes;
        } else if (IsDigit(byte)) {
            // The first digit is taken here, so a number cannot be empty when "J" arrives.
            number_ = byte - '0';
            digits_ = 1;
            state_ = State::Number;
        } else {
            break;
        }
        return true;
    case State::LetterX:
        if (byte != 'X')
            break;
        Emit(letter_ == 'R' ? ChipEvent::R() : ChipEvent::V());
        return true;
    case State::Number:
        // Six digits reach 999999 at most, which keeps the sum within an int; a seventh breaks the
        // command.
        if (IsDigit(byte) && digits_ < MaxDigits) {
            number_ = number_ * 10 + (byte - '0');
            ++digits_;
        } else if (byte == 'J') {
            state_ = State::AfterJ;
        } else {
            break;
        }
        return true;
    case State::AfterJ:
        // The byte after "J" tells the two writes apart. digits_ starts at 0 after a blank, so
        // that "N" is refused until a digit has come: "12J 7NX" gives register 12 the value 7.
        if (byte == ' ') {
            value_ = 0;
            digits_ = 0;
            state_ = State::RegisterValue;
        } else if (IsDigit(byte)) {
            value_ = byte - '0';
            digits_ = 1;
            state_ = State::HNumber;
        } else {
            break;
        }
        return true;
    case State::RegisterValue:
        if (IsDigit(byte) && digits_ < MaxDigits) {
            value_ = value_ * 10 + (byte - '0');
            ++digits_;
        } else if (byte == 'N' && digits_ > 0) {
            state_ = State::RegisterX;
        } else {
            break;
        }
        return true;
    case State::RegisterX:
        if (byte != 'X')
            break;
        Emit(ChipEvent::Register(number_, value_));
        return true;
    case State::HNumber:
        // The number before "H" is always 32 in what the program writes.
        if (IsDigit(byte) && digits_ < MaxDigits) {
            value_ = value_ * 10 + (byte - '0');
            ++digits_;
        } else if (byte == 'H' && value_ == 32) {
            // value_ held the 32 until now and is used again for the stored byte.
            value_ = 0;
            digits_ = 0;
            state_ = State::HexDigits;
        } else {
            break;
        }
        return true;
    case State::HexDigits:
        if (HexValue(byte) < 0)
            break;
        // "1F" gives 1 x 16 + 15 = 31. Exactly two digits are read, so the value stays within 0 to
        // 255.
        value_ = value_ * 16 + HexValue(byte);
        if (++digits_ == 2)
            state_ = State::MemoryN;
        return true;
    case State::MemoryN:
        if (byte != 'N')
            break;
        Emit(ChipEvent::Memory(number_, value_));
        return true;
    }
    // Not part of the command after all.
    command_.pop_back();
    return false;
}

// Hands over the events without their bytes. It empties the same list as TakeDecoded, so an event
// reaches only one of the two.
std::vector<ChipEvent> ChipStreamDecoder::TakeEvents() {
    std::vector<ChipEvent> taken;
    taken.reserve(events_.size());
    for (DecodedEvent& decoded : events_)
        taken.push_back(std::move(decoded.Event));
    events_.clear();
    return taken;
}

std::vector<DecodedEvent> ChipStreamDecoder::TakeDecoded() {
    std::vector<DecodedEvent> taken;
    taken.swap(events_);
    return taken;
}

// A code or command still unfinished at the end of the bytes gives no event, as EndHalfRead is not
// called.
std::vector<ChipEvent> DecodeChipStream(const std::string& bytes) {
    ChipStreamDecoder decoder;
    decoder.feed(bytes);
    return decoder.TakeEvents();
}
