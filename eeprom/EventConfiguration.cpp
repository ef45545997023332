// SPDX-License-Identifier: GPL-3.0-or-later
#include "eeprom/EventConfiguration.h"

#include "text/NumberReading.h"

namespace {

// Encodes the event settings into the chip's configuration bytes, driven by the tables EventFlags
// and OptionPairs. EncodeEventConfiguration calls one encoder per byte, and each joins fixed bits,
// flags and a number cut to its field's width. The fields do not overlap, so they can be joined
// with OR in whatever order.
std::uint8_t Bit(int bit) {
    return static_cast<std::uint8_t>(1u << bit);
}

std::uint8_t PhraseNumber(const EventRow& row) {
    return static_cast<std::uint8_t>(LowBitsOfWholeNumber(row.PhraseToPlay, PhraseNumberBits));
}

// Looks only at left buttons of pairs belonging to this offset. For byte 238, Out0Chip and
// Out2Chip selected give bits 0 and 2, that is 0x05.
std::uint8_t OptionBits(const EventSettings& settings, int offset) {
    std::uint8_t bits = 0;
    for (const OptionPairBits& pair : OptionPairs)
        if (pair.offset == offset && settings.Options[static_cast<std::size_t>(pair.leftIndex)])
            bits |= Bit(pair.bit);
    return bits;
}

} // namespace

int BoxValue(const EventRow& row, EventBox box) {
    switch (box) {
    case EventBox::Play:
        return row.Play;
    case EventBox::Clear:
        return row.Clear;
    case EventBox::Restart:
        return row.Restart;
    case EventBox::Interrupt:
        return row.Interrupt;
    }
    // Reached only by a value outside the enumeration.
    return Unticked;
}

// The two rules differ for a greyed box: 2 counts as ticked under NotZero but not under
// ExactlyOne.
bool CountsAsTicked(int value, TickedWhen ticked) {
    return ticked == TickedWhen::ExactlyOne ? value == Ticked : value != Unticked;
}

// A flag's bit is set when the box's state equals setWhenTicked. With only Play ticked and phrase
// 3, Restart and Clear set bits 4 and 6, giving 0x53.
std::uint8_t EventByte(const EventRow& row) {
    std::uint8_t byte = PhraseNumber(row);
    for (const EventFlag& flag : EventFlags)
        if (CountsAsTicked(BoxValue(row, flag.box), flag.ticked) == flag.setWhenTicked)
            byte |= Bit(flag.bit);
    return byte;
}

// Phrase 5 gives 0x75 with Play ticked and 0xF5 without.
std::uint8_t PowerUpEventByte(const EventRow& row) {
    std::uint8_t byte = PowerUpFixedBits | PhraseNumber(row);
    if (!CountsAsTicked(row.Play, TickedWhen::NotZero))
        byte |= Bit(PowerUpPlayBit);
    return byte;
}

// The index must be 0 to 15; 5 is the right button of pair 2, "Out0Phrase".
const char* OptionTag(int index) {
    const OptionPairBits& pair = OptionPairs[static_cast<std::size_t>(index / 2)];
    return index % 2 == 0 ? pair.leftTag : pair.rightTag;
}

std::uint8_t Configuration238(const EventSettings& settings) {
    std::uint8_t byte = Configuration238FixedBits | OptionBits(settings, OutputConfigurationOffset);
    // A greyed box leaves the bit clear. The default settings give 0xC8.
    if (settings.AutoSilence == Ticked)
        byte |= Bit(AutoSilenceBit);
    return byte;
}

std::uint8_t Configuration239(const EventSettings& settings) {
    // Cut to three bits before the shift, so the node stays within bits 4 to 6: node 5 gives 0x50,
    // and 0xD8 with the fixed bits.
    const auto node =
        static_cast<std::uint8_t>(LowBitsOfWholeNumber(settings.ScpNode, ScpNodeBits));
    return Configuration239FixedBits | OptionBits(settings, StartupConfigurationOffset) |
           static_cast<std::uint8_t>(node << ScpNodeShift);
}

EventConfigurationBytes EncodeEventConfiguration(const EventSettings& settings) {
    EventConfigurationBytes bytes;
    for (int row = 0; row < InputEventCount; ++row)
        bytes.Events[static_cast<std::size_t>(row)] =
            EventByte(settings.Rows[static_cast<std::size_t>(row)]);
    bytes.PowerUpEvent = PowerUpEventByte(settings.Rows[PowerUpRow]);
    bytes.Configuration238 = Configuration238(settings);
    bytes.Configuration239 = Configuration239(settings);
    return bytes;
}
