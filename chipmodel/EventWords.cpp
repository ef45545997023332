// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/EventWords.h"

#include "chipfacts/ChipCodes.h"
#include "chipmodel/ChipReadBack.h"
#include "chipmodel/SoundKinds.h"
#include "codes/CodeTable.h"
#include "link/ScpStrings.h"

namespace {

// Puts decoded chip events and their raw bytes into the short texts the monitor lists. MeaningOf
// picks by the event's kind: sounds, memory writes and register writes each go to a helper that
// joins the numbers to looked-up names, and the other kinds get a fixed phrase. BytesInText works
// apart from it, on the bytes alone, and no state is kept between calls.
std::string NameOfCode(int code) {
    std::string name = CodeName(code);
    if (name.empty())
        return "code";
    return name.substr(1); // without its backslash
}

std::string SoundMeaning(const ChipEvent& event) {
    // Tested before any call to NameOfCode, so a nameless code is shown by its number and not as
    // the bare word "code".
    if (CodeName(event.Number).empty())
        return "unknown code " + std::to_string(event.Number);
    // A negative Value means the event carries no parameter; the code's number and kind are shown
    // instead.
    if (event.Value >= 0)
        return NameOfCode(event.Number) + " " + std::to_string(event.Value);
    return NameOfCode(event.Number) + " (" + std::to_string(event.Number) + ") " +
           std::string(SoundKindName(KindOfCode(event.Number)));
}

std::string MemoryMeaning(const ChipEvent& event) {
    const std::string words =
        event.Number < ChipMemorySize
            ? MemoryOffsetInWords(event.Number, static_cast<std::uint8_t>(event.Value))
            : "no such offset, ignored";
    return "memory " + std::to_string(event.Number) + " <- " +
           Hex2(static_cast<std::uint8_t>(event.Value)) + " (" + words + ")";
}

std::string RegisterMeaning(const ChipEvent& event) {
    std::string name = RegisterName(event.Number);
    // The range test comes first, so a number past the last register is never called merely
    // "unused".
    if (event.Number >= ChipRegisterCount)
        name = "no such register, ignored";
    else if (name.empty())
        name = "unused";
    return "register " + std::to_string(event.Number) + " <- " + std::to_string(event.Value) +
           " (" + name + ")";
}

} // namespace

std::string MeaningOf(const ChipEvent& event) {
    switch (event.What) {
    case ChipEvent::Kind::Sound:
        return SoundMeaning(event);
    case ChipEvent::Kind::MemoryByteWrite:
        return MemoryMeaning(event);
    case ChipEvent::Kind::RegisterWrite:
        return RegisterMeaning(event);
    case ChipEvent::Kind::CommandR:
        return "stop: buffer emptied, playing stopped";
    case ChipEvent::Kind::CommandV:
        return "end of write (V)";
    case ChipEvent::Kind::CommandW:
        return "W command";
    case ChipEvent::Kind::Malformed:
        return "broken command";
    }
    return {};
}

std::string BytesInText(const std::string& bytes) {
    if (!bytes.empty() && bytes.front() == '\\')
        return PrintableBytes(bytes);
    std::string text;
    for (const char c : bytes) {
        if (!text.empty())
            text += ' ';
        // Without the cast, byte 200 would read as -56 where char is signed.
        text += std::to_string(static_cast<unsigned char>(c));
    }
    return text;
}
