/*
 * Builds the chip's command texts and sends nothing itself. Both bulk writes chain MemoryByteWrite
 * pieces and close with CommandV. Each form must match what CommandLength in SendUnits.cpp parses,
 * or a stopped send could cut a command.
 */
#include "link/ScpStrings.h"

#include "codes/CodeNumbers.h"

namespace {

// Two characters, a backslash and the digit 0; no NUL byte.
const std::string Opening = "\\0";
const std::string CommandR = "\\0RX";
const std::string CommandV = "\\0VX";

} // namespace

std::string Hex2(std::uint8_t value) {
    static constexpr char HexDigits[] = "0123456789ABCDEF";
    return {HexDigits[value >> 4], HexDigits[value & 0x0F]};
}

std::string MemoryByteWrite(int offset, std::uint8_t value) {
    return Opening + std::to_string(offset) + "J32H" + Hex2(value) + "N";
}

std::string RegisterWrite(int registerNumber, int value) {
    // The blank after J makes CommandLength run on to the X; without it the piece would end at N.
    return Opening + std::to_string(registerNumber) + "J " + std::to_string(value) + "NX";
}

std::string StopAndResetString() {
    return CommandR + CodeByte(ResetCode) + CodeByte(FirstPauseCode);
}

std::string StopString() {
    return CommandR;
}

std::string TestString() {
    return CodeByte(ResetCode) + CommandV;
}

std::string EepromPhraseImageWrite(const std::string& image) {
    std::string text;
    // An empty image yields CommandV alone.
    for (std::size_t i = 0; i < image.size(); ++i)
        text += MemoryByteWrite(static_cast<int>(i), static_cast<std::uint8_t>(image[i]));
    return text + CommandV;
}

std::string DetuneWrite(std::uint8_t value) {
    return MemoryByteWrite(DetuneOffset, value);
}

std::string EventConfigurationWrite(const EventConfigurationBytes& bytes) {
    std::string text = CommandR;
    for (int event = 0; event < 16; ++event)
        text +=
            MemoryByteWrite(InputEventOffset(event), bytes.Events[static_cast<std::size_t>(event)]);
    text += MemoryByteWrite(PowerUpEventOffset, bytes.PowerUpEvent);
    text += MemoryByteWrite(OutputConfigurationOffset, bytes.Configuration238);
    text += MemoryByteWrite(StartupConfigurationOffset, bytes.Configuration239);
    // CommandLength takes exactly five bytes after W; with fewer, it would count the start of
    // CommandV as part of this piece.
    text += Opening + "W" + std::string(5, '\0');
    return text + CommandV;
}

std::string SyncCharacter() {
    return "U";
}
