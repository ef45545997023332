#include "chip/ChipReadBack.h"

#include "codes/CodeNumbers.h"
#include "codes/CodeTable.h"
#include "link/ScpStrings.h"
#include "synth/SynthRegisters.h"

#include <array>

namespace {

bool Bit(std::uint8_t value, int bit) {
    return (value >> bit) & 1;
}

std::string EventCaption(int offset) {
    if (offset == PowerUpEventOffset)
        return "Power up & Reset";
    const int event = offset - FirstEventOffset;
    return "Input #" + std::to_string(event / 2) +
           (event % 2 == 0 ? " - Goes High" : " - Goes Low");
}

// The event byte's flags, each set by an unticked box except "Call Phrase".
struct EventFlagWords {
    int bit;
    bool setWhenTicked;
    const char* word;
};
constexpr std::array<EventFlagWords, 4> EventFlagsInOrder{{
    {7, false, "play"},
    {6, false, "clear"},
    {5, true, "call"},
    {4, false, "restart"},
}};

// A code without a name is written as a backslash and its decimal number, so that no byte vanishes
// from the text.
std::string Mnemonic(int code) {
    const std::string name = CodeName(code);
    return name.empty() ? "\\" + std::to_string(code) : name;
}

} // namespace

// A code that takes a parameter but stands last is written alone. MemoryCellsInWords relies on
// this when it passes a single code to get its name.
std::string MnemonicTextOfCodes(const std::string& codes) {
    std::string text;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Through unsigned char, because plain char may be signed: byte 200 would otherwise become
        // -56.
        const int code = static_cast<unsigned char>(codes[i]);
        if (!text.empty())
            text += ' ';
        text += Mnemonic(code);
        // The increment steps over the parameter, so the loop does not read it again as a code.
        if (CodeTakesParameter(code) && i + 1 < codes.size())
            text += " \\" + std::to_string(static_cast<unsigned char>(codes[++i]));
    }
    return text;
}

StoredPhrase ReadStoredPhrase(const ChipMemory& memory, int number) {
    StoredPhrase phrase;
    phrase.Number = number;
    phrase.Start = memory[static_cast<std::size_t>(number)];
    if (phrase.Start == NoPhrase)
        return phrase;
    // The codes run to the terminator or to the end of the memory; a parameter byte is
    // taken whatever its value, as the chip reads it.
    std::string codes;
    for (int offset = phrase.Start; offset < ChipMemorySize; ++offset) {
        const int code = memory[static_cast<std::size_t>(offset)];
        if (code == PhraseEnd)
            break;
        codes += static_cast<char>(code);
        if (CodeTakesParameter(code) && offset + 1 < ChipMemorySize)
            codes += static_cast<char>(memory[static_cast<std::size_t>(++offset)]);
    }
    phrase.Length = static_cast<int>(codes.size());
    phrase.Text = MnemonicTextOfCodes(codes);
    return phrase;
}

std::vector<StoredPhrase> ReadStoredPhrases(const ChipMemory& memory) {
    std::vector<StoredPhrase> phrases;
    for (int number = 0; number < StoredPhraseCount; ++number)
        phrases.push_back(ReadStoredPhrase(memory, number));
    return phrases;
}

std::string EventInWords(int offset, std::uint8_t value) {
    std::string text = EventCaption(offset) + ": phrase " + std::to_string(value & 0x0F);
    for (const EventFlagWords& flag : EventFlagsInOrder) {
        // The power-up byte has only its play flag; bits 4 to 6 are always set there.
        if (offset == PowerUpEventOffset && flag.bit != 7)
            continue;
        const bool ticked = Bit(value, flag.bit) == flag.setWhenTicked;
        text += ticked ? ", " : ", no ";
        text += flag.word;
    }
    return text;
}

std::vector<std::string> OutputConfigurationInWords(std::uint8_t value) {
    std::vector<std::string> words;
    for (int output = 0; output < 3; ++output)
        words.push_back("Output #" + std::to_string(output) + " controlled by " +
                        (Bit(value, output) ? "Chip" : "Phrase"));
    words.push_back(std::string("Auto Silence ") + (Bit(value, 3) ? "on" : "off"));
    // The style bits follow the left button of each pair, the one under "TTL Signal".
    words.push_back(std::string("Input #7 style ") + (Bit(value, 4) ? "TTL Signal" : "RC Pulse"));
    words.push_back(std::string("Input #6 style ") + (Bit(value, 5) ? "TTL Signal" : "RC Pulse"));
    return words;
}

std::vector<std::string> StartupConfigurationInWords(std::uint8_t value) {
    std::vector<std::string> words;
    for (int output = 0; output < 3; ++output)
        words.push_back("Output #" + std::to_string(output) + " starts " +
                        (Bit(value, output) ? "On" : "Off"));
    words.push_back("SCP Node " + std::to_string((value >> 4) & 7));
    return words;
}

std::string DetuneInWords(std::uint8_t value) {
    return "detune &H" + Hex2(value) + " (" + std::to_string(value) + ")";
}

MemoryArea AreaOfOffset(int offset) {
    if (offset < StoredPhraseCount)
        return MemoryArea::PhraseTable;
    if (offset < DetuneOffset)
        return MemoryArea::Phrases;
    if (offset == DetuneOffset)
        return MemoryArea::Detune;
    if (offset < PowerUpEventOffset)
        return MemoryArea::Unused;
    if (offset < FirstEventOffset)
        return offset == PowerUpEventOffset ? MemoryArea::Events : MemoryArea::Configuration;
    return MemoryArea::Events;
}

std::string MemoryOffsetInWords(int offset, std::uint8_t value) {
    if (offset < 0 || offset >= ChipMemorySize)
        return "no such offset";
    switch (AreaOfOffset(offset)) {
    case MemoryArea::PhraseTable:
        return value == NoPhrase ? "phrase " + std::to_string(offset) + " empty"
                                 : "start of phrase " + std::to_string(offset);
    case MemoryArea::Phrases:
        return "phrase codes";
    case MemoryArea::Detune:
        return DetuneInWords(value);
    case MemoryArea::Unused:
        return "unused";
    case MemoryArea::Configuration: {
        const auto words = offset == OutputConfigurationOffset ? OutputConfigurationInWords(value)
                                                               : StartupConfigurationInWords(value);
        std::string text;
        for (const std::string& word : words)
            text += (text.empty() ? "" : ", ") + word;
        return text;
    }
    case MemoryArea::Events:
        return EventInWords(offset, value);
    }
    return {};
}

std::string RegisterName(int number) {
    return std::string(SynthRegisterName(number));
}
