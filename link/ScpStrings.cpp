// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ScpStrings.h"

#include "chipfacts/ChipCodes.h"

namespace {

std::string CommandR() {
    return WriteScp(ScpCommand::R);
}

std::string CommandV() {
    return WriteScp(ScpCommand::V);
}

} // namespace

std::string MemoryByteWrite(int offset, std::uint8_t value) {
    return WriteScp(ScpCommand::MemoryByteWrite, {offset, value});
}

std::string RegisterWrite(int registerNumber, int value) {
    return WriteScp(ScpCommand::RegisterWrite, {registerNumber, value});
}

std::string StopAndResetString() {
    // The X closes the command, so the two bytes behind it are read as codes of their own.
    return CommandR() + CodeByte(ResetCode) + CodeByte(FirstPauseCode);
}

std::string StopString() {
    return CommandR();
}

std::string TestString() {
    // Here the reset code goes before the command, where StopAndResetString puts it behind.
    return CodeByte(ResetCode) + CommandV();
}

std::string EepromPhraseImageWrite(const std::string& image) {
    std::string text;
    // The index in the image is the offset in the chip's memory, so the image must start with the
    // byte for offset 0. An empty image leaves "\0VX" alone. The cast keeps a byte of 200 at 200
    // where char is signed.
    for (std::size_t i = 0; i < image.size(); ++i)
        text += MemoryByteWrite(static_cast<int>(i), static_cast<std::uint8_t>(image[i]));
    return text + CommandV();
}

std::string DetuneWrite(std::uint8_t value) {
    return MemoryByteWrite(DetuneOffset, value);
}

std::string EventConfigurationWrite(const EventConfigurationBytes& bytes) {
    std::string text = CommandR();
    for (int event = 0; event < InputEventCount; ++event)
        text +=
            MemoryByteWrite(InputEventOffset(event), bytes.Events[static_cast<std::size_t>(event)]);
    text += MemoryByteWrite(PowerUpEventOffset, bytes.PowerUpEvent);
    text += MemoryByteWrite(OutputConfigurationOffset, bytes.Configuration238);
    text += MemoryByteWrite(StartupConfigurationOffset, bytes.Configuration239);
    // The zero bytes are made by count, as a plain literal of them would convert to an empty
    // string.
    text += WriteScp(ScpCommand::W, {}, std::string(ScpWByteCount, '\0'));
    return text + CommandV();
}

std::string SyncCharacter() {
    return "U";
}
