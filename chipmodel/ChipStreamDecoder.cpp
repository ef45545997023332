// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/ChipStreamDecoder.h"

#include "chipfacts/ChipCodes.h"

// Splits the chip's byte stream into events, one byte at a time. In feed a plain code is complete
// at once, a code with a parameter waits for one more byte, and an opening backslash hands the
// bytes that follow to the ScpReader until the command is complete or a byte does not fit. Emit
// alone queues events, together with the raw bytes gathered in command_, and makes the decoder
// ready for the next code. The queue grows until a caller takes it. The text functions here print
// events and bytes readably.
std::string PrintableBytes(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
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
        // A negative Value means the code has no parameter and is left out, while a parameter of 0
        // is still printed.
        out << "Sound(" << event.Number;
        if (event.Value >= 0)
            out << ", " << event.Value;
        return out << ")";
    case ChipEvent::Kind::MemoryByteWrite:
        return out << "Memory(" << event.Number << ", " << event.Value << ")";
    case ChipEvent::Kind::RegisterWrite:
        return out << "Register(" << event.Number << ", " << event.Value << ")";
    case ChipEvent::Kind::CommandR:
        return out << WriteScp(ScpCommand::R);
    case ChipEvent::Kind::CommandV:
        return out << WriteScp(ScpCommand::V);
    case ChipEvent::Kind::CommandW:
        return out << "\\0W" << PrintableBytes(event.Bytes);
    case ChipEvent::Kind::Malformed:
        return out << "Malformed(" << PrintableBytes(event.Bytes) << ")";
    }
    return out;
}

void ChipStreamDecoder::Emit(ChipEvent event) {
    // The raw bytes are copied into the queue before command_ is cleared for the next code.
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
        if (ScpReader::Opens(byte)) {
            reader_.Begin();
            state_ = State::Command;
        } else if (CodeTakesParameter(byte)) {
            code_ = byte;
            state_ = State::Parameter;
        } else
            Emit(ChipEvent::Sound(byte));
        return;
    case State::Parameter:
        // A parameter is any byte, a backslash too.
        command_ += static_cast<char>(byte);
        Emit(ChipEvent::Sound(code_, byte));
        return;
    case State::Command:
        break;
    }
    switch (reader_.Read(byte)) {
    case ScpReader::Step::Reading:
        command_ += static_cast<char>(byte);
        return;
    case ScpReader::Step::Complete:
        // The last byte must be added before CommandRead, which cuts the bytes of a W command from
        // the end of command_.
        command_ += static_cast<char>(byte);
        Emit(CommandRead());
        return;
    case ScpReader::Step::NoFit:
        // A byte that cannot go on with the command ends it, which is reported as it stands,
        // and is read on its own: a backslash opens the next command, a code plays.
        Malformed();
        // Malformed has put the state back to Code, so this call takes the first branch and goes
        // no deeper.
        feed(byte);
        return;
    }
}

ChipEvent ChipStreamDecoder::CommandRead() const {
    switch (reader_.Command()) {
    case ScpCommand::R:
        return ChipEvent::R();
    case ScpCommand::V:
        return ChipEvent::V();
    case ScpCommand::W:
        // Counted from the end: a W command is 8 bytes long, 3 of them the opening, so the five
        // data bytes start at index 3.
        return ChipEvent::W(command_.substr(command_.size() - ScpWByteCount));
    case ScpCommand::RegisterWrite:
        return ChipEvent::Register(reader_.Field(0), reader_.Field(1));
    case ScpCommand::MemoryByteWrite:
        return ChipEvent::Memory(reader_.Field(0), reader_.Field(1));
    }
    return ChipEvent::Broken(command_);
}

void ChipStreamDecoder::EndHalfRead() {
    // A code still waiting for its parameter is not broken off: the next byte, however late,
    // becomes its parameter.
    if (InCommand())
        Malformed();
}

std::vector<ChipEvent> ChipStreamDecoder::TakeEvents() {
    std::vector<ChipEvent> taken;
    taken.reserve(events_.size());
    // Only the events are handed over; the raw bytes kept beside them are dropped by the clear
    // below.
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

// A command or parameter cut off by the end of the bytes gives no event, since EndHalfRead is not
// called here.
std::vector<ChipEvent> DecodeChipStream(const std::string& bytes) {
    ChipStreamDecoder decoder;
    decoder.feed(bytes);
    return decoder.TakeEvents();
}
