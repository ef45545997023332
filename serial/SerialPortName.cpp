// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialPortName.h"

#include "text/NumberReading.h"

#include <cctype>

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i])
            return false;
    return true;
}

bool StartsWithDigit(std::string_view text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front()));
}

// A device name, not a number: "COM3" or "ttyUSB0" must not read as port 0.
std::optional<std::string> NamedDevice(std::string_view name, PortNaming naming) {
    if (naming == PortNaming::Linux) {
        if (name.front() == '/')
            return std::string(name);
        const bool serialName = StartsWithNoCase(name, "tty") || StartsWithNoCase(name, "rfcomm");
        if (serialName && name.find('/') == std::string_view::npos)
            return "/dev/" + std::string(name);
        return std::nullopt;
    }
    if (name.starts_with("\\\\.\\"))
        return std::string(name);
    if (StartsWithNoCase(name, "com") && name.size() > 3 && StartsWithDigit(name.substr(3)))
        return std::string(name);
    return std::nullopt;
}

} // namespace

PortNaming ThisPlatformsPortNaming() {
#ifdef _WIN32
    return PortNaming::Windows;
#else
    return PortNaming::Linux;
#endif
}

std::optional<std::string> SerialDeviceName(std::string_view portText, PortNaming naming) {
    const std::string_view text = Trimmed(portText);
    // The system reads a device name only up to a NUL: it would open another device.
    if (text.empty() || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (text.size() == VirtualChipPortName.size() && StartsWithNoCase(text, VirtualChipPortName))
        return std::string(VirtualChipPortName);
    if (auto device = NamedDevice(text, naming))
        return device;

    // A serial communications control numbers its ports from 1; so far as an int goes.
    const long long number = ReadWholeNumber(portText);
    if (number < 1 || number > 9999)
        return std::nullopt;
    if (naming == PortNaming::Windows)
        return "COM" + std::to_string(number);
    return "/dev/ttyS" + std::to_string(number - 1);
}
