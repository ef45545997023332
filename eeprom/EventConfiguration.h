// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/ChipMemoryMap.h"
#include "chipfacts/EventCaptions.h"

#include "link/ScpStrings.h"

#include <array>
#include <cstdint>
#include <string>

// The chip's event configuration: for each of the 16 input events (input 0 to 7 going high
// or low) and for power-up, which phrase to play and four flags; how the three outputs are
// controlled and how they start; the signal style of inputs 6 and 7; auto silence; the SCP
// node. Encoded into 19 bytes: 16 event bytes at offsets 240 to 255, the power-up event byte
// at 237 and two configuration bytes at 238 and 239.
//
// The tables below are the whole encoding, kept as data so that the bytes can be read back
// into settings the same way they are made.

// InputEventCount comes with the memory map.
inline constexpr int PowerUpRow = InputEventCount; // the row after the sixteen input events
inline constexpr int EventRowCount = InputEventCount + 1;

// The value of a check box: 0 unticked, 1 ticked, 2 greyed (only from a hand-edited file).
inline constexpr int Unticked = 0;
inline constexpr int Ticked = 1;
inline constexpr int Greyed = 2;

// One event row's boxes as they stand; the power-up row uses only Play and PhraseToPlay.
struct EventRow {
    int Play = Unticked;
    int Clear = Unticked;
    int Restart = Unticked;
    int Interrupt = Unticked; // "Call Phrase", kept under the settings key "Interupt"
    std::string PhraseToPlay = "0";
    bool operator==(const EventRow&) const = default;
};

// The eight option pairs, by the index of their left button in optIO (the right button is
// the next index). Only the left button is looked at: its bit is 0 when the right button
// is selected and also when neither is.
inline constexpr int OptionButtonCount = 16;

struct EventSettings {
    std::array<EventRow, EventRowCount> Rows{};
    std::array<bool, OptionButtonCount> Options{}; // optIO(i) selected
    int AutoSilence = Ticked;
    std::string ScpNode = "0";
    bool operator==(const EventSettings&) const = default;
};

// The memory offset of row k's event byte: 240 + k for the input events, 237 for power-up.
[[nodiscard]] constexpr int EventOffset(int row) {
    return row == PowerUpRow ? PowerUpEventOffset : InputEventOffset(row);
}

// The caption of row k is EventRowCaption(k).

// ---- Event byte (rows 0 to 15)

// Bits 0 to 3: the phrase number's low four bits.
inline constexpr int PhraseNumberBits = 4;

enum class EventBox { Play, Clear, Restart, Interrupt };

// When a box counts as ticked: for most bits any value but 0, for "Call Phrase" only 1.
enum class TickedWhen { NotZero, ExactlyOne };

struct EventFlag {
    EventBox box;
    int bit;
    bool setWhenTicked; // three of the flags are set by an unticked box
    TickedWhen ticked;
};

inline constexpr std::array<EventFlag, 4> EventFlags = {{
    {EventBox::Restart, 4, false, TickedWhen::NotZero},     // "Restart From Wait"
    {EventBox::Interrupt, 5, true, TickedWhen::ExactlyOne}, // "Call Phrase"
    {EventBox::Clear, 6, false, TickedWhen::NotZero},       // "Clear Buffer"
    {EventBox::Play, 7, false, TickedWhen::NotZero},        // "Play Phrase"
}};

[[nodiscard]] int BoxValue(const EventRow& row, EventBox box);
[[nodiscard]] bool CountsAsTicked(int value, TickedWhen ticked);

[[nodiscard]] std::uint8_t EventByte(const EventRow& row);

// ---- Power-up event byte (row 16): bits 4 to 6 always set, bit 7 set while "Play Phrase"
// is not ticked, the phrase number below.
inline constexpr std::uint8_t PowerUpFixedBits = 0x70;
inline constexpr int PowerUpPlayBit = 7;

[[nodiscard]] std::uint8_t PowerUpEventByte(const EventRow& row);

// ---- Configuration bytes 238 and 239

struct OptionPairBits {
    int leftIndex; // the left button's index in optIO; the right one is leftIndex + 1
    const char* leftTag;
    const char* rightTag;
    int offset; // 238 or 239
    int bit;    // set when the left button is selected
};

// The tags are the buttons' settings keys. In the two input-style rows the left button,
// shown under "TTL Signal", carries the tag ending in "RC".
inline constexpr std::array<OptionPairBits, 8> OptionPairs = {{
    {0, "In7RC", "In7TTL", OutputConfigurationOffset, 4},
    {2, "In6RC", "In6TTL", OutputConfigurationOffset, 5},
    {4, "Out0Chip", "Out0Phrase", OutputConfigurationOffset, 0},
    {6, "Out1Chip", "Out1Phrase", OutputConfigurationOffset, 1},
    {8, "Out2Chip", "Out2Phrase", OutputConfigurationOffset, 2},
    {10, "Out0On", "Out0Off", StartupConfigurationOffset, 0},
    {12, "Out1On", "Out1Off", StartupConfigurationOffset, 1},
    {14, "Out2On", "Out2Off", StartupConfigurationOffset, 2},
}};

// The settings key of option button i.
[[nodiscard]] const char* OptionTag(int index);

inline constexpr std::uint8_t Configuration238FixedBits = 0xC0;
inline constexpr int AutoSilenceBit = 3; // of byte 238, set only by the value 1
inline constexpr std::uint8_t Configuration239FixedBits = 0x88;
inline constexpr int ScpNodeShift = 4; // bits 4 to 6 of byte 239
inline constexpr int ScpNodeBits = 3;

[[nodiscard]] std::uint8_t Configuration238(const EventSettings& settings);
[[nodiscard]] std::uint8_t Configuration239(const EventSettings& settings);

// All 19 bytes.
[[nodiscard]] EventConfigurationBytes EncodeEventConfiguration(const EventSettings& settings);
