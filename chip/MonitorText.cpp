/*
 * Builds the monitor's texts by joining strings from the values handed in, keeping no state.
 * TrafficLine gives one line without a line end, while DecodedMemoryText and ChipStateText give
 * blocks whose lines end in a newline. The wording of phrases, events and registers comes from the
 * read-back functions, so the code here settles order and layout.
 */
#include "chip/MonitorText.h"

#include "chip/ChipReadBack.h"

#include <cstdio>

namespace {

// Chip time counts microseconds, so 12,345,000 becomes 12.345. The width of 9 pads that with three
// spaces and keeps the column aligned up to 99999.999 seconds.
std::string Seconds(ChipDuration at) {
    char text[32];
    std::snprintf(text, sizeof text, "%9.3f s", static_cast<double>(at.count()) / 1e6);
    return text;
}

} // namespace

std::string TrafficLine(const ChipNote& note, const char* source) {
    std::string line = Seconds(note.At) + "  ";
    // A null or empty source leaves out its two spaces as well, so the rest of the line moves
    // left.
    if (source && *source)
        line += std::string(source) + "  ";
    if (!note.Bytes.empty())
        line += note.Bytes + "  ";
    return line + note.Meaning;
}

std::string DecodedMemoryText(const ChipMemory& memory) {
    std::string text = "Stored phrases:\n";
    for (const StoredPhrase& phrase : ReadStoredPhrases(memory)) {
        text += "  " + std::to_string(phrase.Number) + ": ";
        // The empty marker is held in Start itself, so it must be tested before Start is printed
        // as an offset.
        if (phrase.Start == EmptyPhraseEntry)
            text += "empty\n";
        else
            text += "at " + std::to_string(phrase.Start) + ", " + std::to_string(phrase.Length) +
                    " bytes: " + phrase.Text + "\n";
    }
    text += DetuneInWords(memory[DetuneOffset]) + "\n";
    text += "Events:\n";
    for (int row = 0; row < EventRowCount; ++row) {
        const int offset = EventOffset(row);
        text += "  " + EventInWords(offset, memory[static_cast<std::size_t>(offset)]) + "\n";
    }
    text += "Configuration:\n";
    for (const std::string& words : OutputConfigurationInWords(memory[OutputConfigurationOffset]))
        text += "  " + words + "\n";
    for (const std::string& words : StartupConfigurationInWords(memory[StartupConfigurationOffset]))
        text += "  " + words + "\n";
    return text;
}

std::string LineSettingsInWords(int baudRate, bool flowControl) {
    // The parentheses are needed because + binds tighter than the conditional operator. A rate of
    // 0 or below reads as not set, yet the flow control is still named.
    return (baudRate > 0 ? std::to_string(baudRate) + " baud" : "not set") +
           (flowControl ? ", RTS/CTS" : ", no flow control");
}

std::string ChipStateText(const ChipLook& look) {
    std::string text = "Playing: " + look.Playing + "\n";
    text += "Voice: volume " + std::to_string(look.Voice.Volume) + ", speed " +
            std::to_string(look.Voice.Speed) + ", pitch " + std::to_string(look.Voice.Pitch) +
            ", bend " + std::to_string(look.Voice.Bend) + "\n";
    text += "Next sound: " + ModifiersInWords(look.Modifiers) + "\n";
    text += "Output pins: PCTRL " + std::to_string(look.OutputControl) + ", POUT " +
            std::to_string(look.OutputState) + "\n";
    text += "Input buffer: " + std::to_string(look.BufferedBytes) + " of " +
            std::to_string(ChipModel::InputBufferSize) + " bytes\n";
    // With the port closed the rate and flow control are left out, whatever values look holds for
    // them.
    if (!look.PortOpen)
        text += "Line: port closed\n";
    else
        text += "Line: " + LineSettingsInWords(look.BaudRate, look.FlowControl) + "\n";
    text += "Received " + std::to_string(look.BytesReceived) + " bytes, lost " +
            std::to_string(look.BytesLost) + ", played " + std::to_string(look.CodesPlayed) +
            " codes\n";
    text += "Registers:\n";
    for (int number = 0; number < ChipRegisterCount; ++number) {
        const std::string name = RegisterName(number);
        // Registers without a name are skipped, so the numbers listed can have gaps.
        if (name.empty())
            continue;
        text += "  " + std::to_string(number) + " " + name + ": " +
                std::to_string(look.Registers[static_cast<std::size_t>(number)]) + "\n";
    }
    return text;
}
