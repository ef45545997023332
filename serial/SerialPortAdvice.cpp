// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialPortAdvice.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// Builds the words shown for the port box: advice after a failed open, a tooltip and a completion
// list. It is text work on the arguments alone: no device is opened and nothing is kept between
// calls. OpenFailureAdvice picks its sentence by the kind of failure, and PortBoxToolTip takes
// such advice as ready text and sets it between the port's name and the reading rules. The tooltip
// resolves the box's text through SerialDeviceName and writes each listed port through Describe,
// which joins the details that are present.
std::string Hex4(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(value) & 0xFFFFu);
    return text;
}

std::string Describe(const SerialPortDescription& port) {
    std::string line = port.Device;
    std::string details;
    // Skips empty parts and puts the comma only between two present ones, so a port without a
    // manufacturer reads "/dev/ttyUSB0 (FT232R USB UART, USB 0403:6001)".
    auto add = [&details](const std::string& part) {
        if (part.empty())
            return;
        if (!details.empty())
            details += ", ";
        details += part;
    };
    add(port.Description);
    add(port.Manufacturer);
    // Hex4 keeps only the low 16 bits and would print an absent id of -1 as "ffff", so both ids
    // are checked first.
    if (port.VendorId >= 0 && port.ProductId >= 0)
        add("USB " + Hex4(port.VendorId) + ":" + Hex4(port.ProductId));
    if (!details.empty())
        line += " (" + details + ")";
    return line;
}

// Whether the system refuses the name for its length alone: a part of the path longer than
// a file name may be, or the whole longer than a path may be. Qt reports such an open as a
// permission failure, which would otherwise read as a busy device.
bool NameTooLong(const std::string& device) {
    // PATH_MAX counts the closing NUL, so the longest usable path has PATH_MAX - 1 characters, the
    // number the advice gives.
    if (device.size() >= PATH_MAX)
        return true;
    std::size_t start = 0;
    while (start <= device.size()) {
        // With no slash left, find gives npos and min turns it into the end of the name.
        // "/dev/ttyS0" is measured as parts of 0, 3 and 5 characters; then start becomes 11, past
        // the size of 10, and the loop ends.
        const std::size_t slash = std::min(device.find('/', start), device.size());
        if (slash - start > NAME_MAX)
            return true;
        start = slash + 1;
    }
    return false;
}

} // namespace

std::string OpenFailureAdvice(OpenFailure failure, const std::string& device,
                              const std::string& deviceGroup, const std::string& systemText) {
    const std::string group = deviceGroup.empty() ? "dialout" : deviceGroup;
    // Also true for BadName and BadSettings, which keep their own messages however long the name
    // is.
    const bool opened = failure == OpenFailure::None || failure == OpenFailure::BadName ||
                        failure == OpenFailure::BadSettings;
    // This has to come before the switch, or an overlong name reported as PermissionDenied would
    // get the advice to join a group.
    if (!opened && NameTooLong(device))
        return "The port name is too long for the system (at most " + std::to_string(NAME_MAX) +
               " characters between slashes and " + std::to_string(PATH_MAX - 1) +
               " in all): type a port number or a shorter device name.";
    switch (failure) {
    case OpenFailure::None:
        return {};
    case OpenFailure::PermissionDenied:
        // Joining the group root would hand the whole machine to the user's account; a device
        // of the group root is one that only root is meant to open.
        if (group == "root")
            return "No permission to open " + device +
                   ". Only root may open it: ask for it to be given to the group \"dialout\" "
                   "(a udev rule), or start Tellomat as root.";
        return "No permission to open " + device + ". Its users are the group \"" + group +
               "\": add yourself with\n  sudo usermod -aG " + group +
               " $USER\nthen log out and in again.";
    case OpenFailure::Busy:
        return device + " is in use by another program. Close that program (or its terminal "
                        "session) and send again.";
    case OpenFailure::NoSuchPort:
        return "There is no serial port " + device + ".";
    case OpenFailure::BadName:
        return "The port box names no serial port: type a port number or a device name.";
    case OpenFailure::BadSettings:
        return "The port cannot take the baud rate of the settings file.";
    // Leaves the switch for the general sentence below. There is no default label, so a compiler
    // that checks enum switches can point out a value added later.
    case OpenFailure::Other:
        break;
    }
    return "Cannot open " + device + (systemText.empty() ? "." : ": " + systemText + ".");
}

std::string PortBoxToolTip(const std::string& portText, const std::string& advice,
                           const std::vector<SerialPortDescription>& ports, PortNaming naming) {
    std::string tip = "Port: " + portText;
    const std::optional<std::string> device = SerialDeviceName(portText, naming);
    // The device is added only where it differs from what was typed: on Linux "3" gives "Port: 3
    // (/dev/ttyS2)", while "/dev/ttyUSB0" stands alone, as does a text that names no port.
    if (device && *device != portText)
        tip += " (" + *device + ")";
    tip += "\n";
    if (!advice.empty())
        tip += advice + "\n\n";
    tip += naming == PortNaming::Windows
               ? "Serial port: a port number (1 is COM1) or a device name such as COM3."
               : "Serial port: a port number (1 is /dev/ttyS0) or a device name such as "
                 "/dev/ttyUSB0.";
    tip += "\nvirtual: Tellomat's own virtual chip, with its monitor (Ctrl+M).";
    if (ports.empty()) {
        tip += "\nNo serial ports found on this machine.";
        return tip;
    }
    tip += "\nSerial ports on this machine:";
    for (const SerialPortDescription& port : ports)
        tip += "\n  " + Describe(port);
    return tip;
}

std::vector<std::string> PortBoxCompletions(const std::vector<SerialPortDescription>& ports) {
    std::vector<std::string> names;
    for (const SerialPortDescription& port : ports)
        names.push_back(port.Device);
    // Added after the loop, so the list has an entry even on a machine without ports.
    names.emplace_back(VirtualChipPortName);
    return names;
}
