// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/ChipReadBack.h"

#include "chipfacts/ChipCodes.h"
#include "codes/CodeTable.h"
#include "link/ScpStrings.h"
#include "synth/SynthRegisters.h"

#include <array>

namespace {

// Turns the bytes of the chip's memory into text for people: stored phrases become mnemonics,
// event and configuration bytes become settings in words. AreaOfOffset says which part of the
// memory map an offset lies in, and MemoryOffsetInWords uses that to choose the function that
// words the byte. MemoryCellsInWords starts from those texts for the whole memory, then writes
// over them with what ReadStoredPhrases finds, so a phrase byte is named by its phrase. Nothing is
// kept between calls: the results depend only on the arguments and the constant tables.
bool Bit(std::uint8_t value, int bit) {
    return (value >> bit) & 1;
}

// The word for each of the event byte's boxes.
const char* BoxWord(EventBox box) {
    switch (box) {
    case EventBox::Play:
        return "play";
    case EventBox::Clear:
        return "clear";
    case EventBox::Interrupt:
        return "call";
    case EventBox::Restart:
        return "restart";
    }
    return "";
}

// Each option pair in words is its row, what it sets and the caption over the button selected;
// the captions stand in the order of the event configuration's option pairs.
static_assert(OptionPairCaptions.size() == OptionPairs.size());

// Both configuration bytes share one table of pairs, so the offset picks the rows that belong to
// this byte. Captions are found by the same index as the pairs; a set bit chooses the left
// caption, a clear one the right.
std::vector<std::string> OptionPairsInWords(int offset, std::uint8_t value) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < OptionPairs.size(); ++i)
        if (OptionPairs[i].offset == offset)
            words.push_back(std::string(OptionPairCaptions[i].row) + " " +
                            OptionPairCaptions[i].setting + " " +
                            (Bit(value, OptionPairs[i].bit) ? OptionPairCaptions[i].left
                                                            : OptionPairCaptions[i].right));
    return words;
}

std::string Mnemonic(int code) {
    const std::string name = CodeName(code);
    // A code without a name is written as its number, so a nameless 200 reads \200 and no byte
    // vanishes from the text.
    return name.empty() ? "\\" + std::to_string(code) : name;
}

} // namespace

std::string MnemonicTextOfCodes(const std::string& codes) {
    std::string text;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Where char is signed, a byte of 200 would otherwise come out as -56 and match no code.
        const int code = static_cast<unsigned char>(codes[i]);
        if (!text.empty())
            text += ' ';
        text += Mnemonic(code);
        // The parameter is consumed here, so the loop does not read it again as a code. If the
        // string ends right after the code, the code stands alone.
        if (CodeTakesParameter(code) && i + 1 < codes.size())
            text += " \\" + std::to_string(static_cast<unsigned char>(codes[++i]));
    }
    return text;
}

StoredPhrase ReadStoredPhrase(const ChipMemory& memory, int number) {
    StoredPhrase phrase;
    phrase.Number = number;
    // The start table is the beginning of the memory, one byte for each phrase, so number must lie
    // from 0 to PhraseCount - 1.
    phrase.Start = memory[static_cast<std::size_t>(number)];
    // Start stays at EmptyPhraseEntry, which tells an unused entry from a phrase that begins with
    // its terminator: both have Length 0.
    if (phrase.Start == EmptyPhraseEntry)
        return phrase;
    // The codes run to the terminator or to the end of the memory; a parameter byte is
    // taken whatever its value, as the chip reads it.
    std::string codes;
    for (int offset = phrase.Start; offset < ChipMemorySize; ++offset) {
        const int code = memory[static_cast<std::size_t>(offset)];
        if (code == PhraseTerminator)
            break;
        codes += static_cast<char>(code);
        if (CodeTakesParameter(code) && offset + 1 < ChipMemorySize)
            codes += static_cast<char>(memory[static_cast<std::size_t>(++offset)]);
    }
    // Parameter bytes count, the terminator does not. From 20, a code with parameter 255, a plain
    // code and then 255 give Length 3, and Start + Length is 23, the terminator's offset.
    // MemoryCellsInWords relies on this.
    phrase.Length = static_cast<int>(codes.size());
    phrase.Text = MnemonicTextOfCodes(codes);
    return phrase;
}

std::vector<StoredPhrase> ReadStoredPhrases(const ChipMemory& memory) {
    std::vector<StoredPhrase> phrases;
    for (int number = 0; number < PhraseCount; ++number)
        phrases.push_back(ReadStoredPhrase(memory, number));
    return phrases;
}

std::string EventInWords(int offset, std::uint8_t value) {
    // Offset 243 gives row 3. The power-up byte at 237 lies below the event rows and would give
    // -3, so it is matched first.
    const int row = offset == EventOffset(PowerUpRow) ? PowerUpRow : offset - EventOffset(0);
    // The mask keeps the low PhraseNumberBits bits; were there 4, a byte of &H35 would give phrase
    // 5.
    std::string text =
        EventRowCaption(row) + ": phrase " + std::to_string(value & ((1 << PhraseNumberBits) - 1));
    // The flags read back from the highest bit down: play, clear, call, restart.
    for (auto flag = EventFlags.rbegin(); flag != EventFlags.rend(); ++flag) {
        // The power-up byte has only its play flag; its other bits are always set.
        if (row == PowerUpRow && flag->bit != PowerUpPlayBit)
            continue;
        // A flag may be stored either way round: where setWhenTicked is false, a clear bit means
        // ticked.
        const bool ticked = Bit(value, flag->bit) == flag->setWhenTicked;
        text += ticked ? ", " : ", no ";
        text += BoxWord(flag->box);
    }
    return text;
}

std::vector<std::string> OutputConfigurationInWords(std::uint8_t value) {
    std::vector<std::string> words = OptionPairsInWords(OutputConfigurationOffset, value);
    // Auto Silence is a single bit outside the table of pairs, so it is added by hand, after them.
    words.push_back(std::string("Auto Silence ") + (Bit(value, AutoSilenceBit) ? "on" : "off"));
    return words;
}

std::vector<std::string> StartupConfigurationInWords(std::uint8_t value) {
    std::vector<std::string> words = OptionPairsInWords(StartupConfigurationOffset, value);
    // Shifting before masking brings the node number down to bit 0 and drops the other settings in
    // the byte.
    words.push_back("SCP Node " +
                    std::to_string((value >> ScpNodeShift) & ((1 << ScpNodeBits) - 1)));
    return words;
}

std::string DetuneInWords(std::uint8_t value) {
    return "detune &H" + Hex2(value) + " (" + std::to_string(value) + ")";
}

// The tests run upwards through the map, and each relies on the ones before it. The range is not
// checked: a negative offset would count as PhraseTable and one past the memory as Events, which
// is why MemoryOffsetInWords tests it first.
MemoryArea AreaOfOffset(int offset) {
    if (offset < PhraseCount)
        return MemoryArea::PhraseTable;
    if (offset < DetuneOffset)
        return MemoryArea::Phrases;
    if (offset == DetuneOffset)
        return MemoryArea::Detune;
    if (offset < EventOffset(PowerUpRow))
        return MemoryArea::Unused;
    // Events lie in two places, the power-up byte below the configuration bytes and the rows above
    // them.
    if (offset == EventOffset(PowerUpRow) || offset >= EventOffset(0))
        return MemoryArea::Events;
    return MemoryArea::Configuration;
}

std::string MemoryOffsetInWords(int offset, std::uint8_t value) {
    if (offset < 0 || offset >= ChipMemorySize)
        return "no such offset";
    switch (AreaOfOffset(offset)) {
    case MemoryArea::PhraseTable:
        return value == EmptyPhraseEntry ? "phrase " + std::to_string(offset) + " empty"
                                         : "start of phrase " + std::to_string(offset);
    case MemoryArea::Phrases:
        return "phrase codes";
    case MemoryArea::Detune:
        return DetuneInWords(value);
    case MemoryArea::Unused:
        return "unused";
    case MemoryArea::Configuration: {
        // Only two offsets are in this area, so what is not the output byte is the start-up byte.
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

std::vector<std::string> MemoryCellsInWords(const ChipMemory& memory) {
    std::vector<std::string> words(ChipMemorySize);
    for (int offset = 0; offset < ChipMemorySize; ++offset)
        words[static_cast<std::size_t>(offset)] =
            MemoryOffsetInWords(offset, memory[static_cast<std::size_t>(offset)]);
    // The phrase area, phrase by phrase: codes and their parameter bytes as the chip reads
    // them, the terminator, and what lies after the last phrase.
    std::vector<bool> played(ChipMemorySize, false);
    // With no phrase stored this stays -1, and the whole phrase area counts as lying after the
    // last phrase.
    int lastEnd = -1;
    for (const StoredPhrase& phrase : ReadStoredPhrases(memory)) {
        if (phrase.Start == EmptyPhraseEntry)
            continue;
        const std::string name = "phrase " + std::to_string(phrase.Number);
        const int end = phrase.Start + phrase.Length;
        // Steps over codes and parameters just as ReadStoredPhrase counted them, so it lands
        // exactly on end. A phrase with no terminator in the phrase area runs on and takes over
        // the words of the bytes behind it. Where two phrases share bytes, the higher number's
        // words stand.
        for (int at = phrase.Start; at < end && at < ChipMemorySize;) {
            const std::uint8_t code = memory[static_cast<std::size_t>(at)];
            const auto place = [&](int offset) {
                return name + ", byte " + std::to_string(offset - phrase.Start) + ": ";
            };
            words[static_cast<std::size_t>(at)] =
                place(at) + MnemonicTextOfCodes(std::string(1, static_cast<char>(code)));
            played[static_cast<std::size_t>(at)] = true;
            if (CodeTakesParameter(code) && at + 1 < ChipMemorySize) {
                words[static_cast<std::size_t>(at + 1)] =
                    place(at + 1) + "the value " +
                    std::to_string(memory[static_cast<std::size_t>(at + 1)]) + " of " +
                    MnemonicTextOfCodes(std::string(1, static_cast<char>(code)));
                played[static_cast<std::size_t>(at + 1)] = true;
                at += 2;
            } else {
                at += 1;
            }
        }
        // When the memory ran out before a terminator, end equals ChipMemorySize and there is no
        // cell to name.
        if (end < ChipMemorySize) {
            words[static_cast<std::size_t>(end)] = "end of " + name;
            played[static_cast<std::size_t>(end)] = true;
        }
        // Phrases need not lie in the order of their numbers. If phrase 0 ends at 110 and phrase 1
        // at 30, this stays 110, so an unplayed byte at 50 is between phrases and one at 120 is
        // after the last.
        lastEnd = std::max(lastEnd, end);
    }
    for (int offset = PhraseCount; offset < DetuneOffset; ++offset) {
        if (played[static_cast<std::size_t>(offset)])
            continue;
        words[static_cast<std::size_t>(offset)] = offset > lastEnd
                                                      ? "after the last phrase: played by none"
                                                      : "between phrases: played by none";
    }
    return words;
}
