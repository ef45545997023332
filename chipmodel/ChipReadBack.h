// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "eeprom/EepromImage.h"
#include "eeprom/EventConfiguration.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The chip's 256 bytes of memory: the EEPROM phrase table and phrases, the detune byte, the
// event and configuration bytes, laid out as the EEPROM editor, the event configuration and
// the detune write put them.
using ChipMemory = std::array<std::uint8_t, ChipMemorySize>;

// One stored phrase as the chip holds it: where its codes start, how many bytes they take
// before the terminator, and the codes as mnemonic text ("\IY \EH", a parameter byte as a
// number mnemonic: "\PITCH \55"). An empty phrase has the start entry 255.
struct StoredPhrase {
    int Number = 0;
    int Start = EmptyPhraseEntry;
    int Length = 0;
    std::string Text;
    bool operator==(const StoredPhrase&) const = default;
};

[[nodiscard]] StoredPhrase ReadStoredPhrase(const ChipMemory& memory, int number);
[[nodiscard]] std::vector<StoredPhrase> ReadStoredPhrases(const ChipMemory& memory);

// The codes of a stored phrase as mnemonic text.
[[nodiscard]] std::string MnemonicTextOfCodes(const std::string& codes);

// An event byte in words, by its memory offset (240 to 255, or 237 for power-up):
// D0 at 240 is "Input #0 - Goes High: phrase 0, no play, no clear, no call, no restart".
[[nodiscard]] std::string EventInWords(int offset, std::uint8_t value);

// The two configuration bytes in words, one text per setting, read back through the event
// configuration's option pairs. Byte 238: the input styles, the outputs' control, auto
// silence; byte 239: the outputs' start-up states, the SCP node.
[[nodiscard]] std::vector<std::string> OutputConfigurationInWords(std::uint8_t value);
[[nodiscard]] std::vector<std::string> StartupConfigurationInWords(std::uint8_t value);

// "detune &H80 (128)".
[[nodiscard]] std::string DetuneInWords(std::uint8_t value);

// What a memory offset holds: "start of phrase 3", "phrase codes", "detune", the event or
// configuration in words for a given value.
[[nodiscard]] std::string MemoryOffsetInWords(int offset, std::uint8_t value);

// The same for every cell of the memory as it stands: in the phrase area, which stored phrase
// a byte belongs to ("phrase 2, byte 0: \IY", "phrase 2, byte 2: the value 55 of \PITCH"),
// the terminator that ends one ("end of phrase 2"), or a byte after the last phrase, which
// nothing plays.
[[nodiscard]] std::vector<std::string> MemoryCellsInWords(const ChipMemory& memory);

// Which part of the memory map an offset lies in, for colouring the memory grid.
enum class MemoryArea { PhraseTable, Phrases, Detune, Unused, Configuration, Events };
[[nodiscard]] MemoryArea AreaOfOffset(int offset);

// The synthesizer registers by the names the synth window shows; "" for 9 and 10, which
// the program never writes, and for numbers beyond 15.
inline constexpr int ChipRegisterCount = 16;
[[nodiscard]] std::string RegisterName(int number);
