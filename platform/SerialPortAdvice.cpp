/*
 * Builds the texts that help a user choose a serial port and understand why one did not open.
 * OpenFailureAdvice turns a failure into a message, which PortBoxToolTip can take as its advice
 * and place above the naming help and the list of ports found. PortBoxCompletions offers the same
 * ports as plain names. Nothing here opens a port; the results depend on the arguments alone.
 */
#include "platform/SerialPortAdvice.h"

#include <cstdio>

namespace {

std::string Hex4(int value) {
    char text[8];
    // The mask keeps the text to four digits, which fit the buffer with their terminator: 0x403
    // gives "0403".
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(value) & 0xFFFFu);
    return text;
}

std::string Describe(const SerialPortDescription& port) {
    std::string line = port.Device;
    std::string details;
    // Skips empty parts, so that no stray comma appears when a port reports only some of its
    // details.
    auto add = [&details](const std::string& part) {
        if (part.empty())
            return;
        if (!details.empty())
            details += ", ";
        details += part;
    };
    add(port.Description);
    add(port.Manufacturer);
    // A negative number means the port has no such USB id; both are needed for the pair.
    if (port.VendorId >= 0 && port.ProductId >= 0)
        add("USB " + Hex4(port.VendorId) + ":" + Hex4(port.ProductId));
    // With a description "Adapter" and ids 0x403 and 0x6001, "/dev/ttyUSB0" becomes "/dev/ttyUSB0
    // (Adapter, USB 0403:6001)".
    if (!details.empty())
        line += " (" + details + ")";
    return line;
}

} // namespace

std::string OpenFailureAdvice(OpenFailure failure, const std::string& device,
                              const std::string& deviceGroup, const std::string& systemText) {
    // The command below needs a group name even when the device's own group is unknown.
    const std::string group = deviceGroup.empty() ? "dialout" : deviceGroup;
    switch (failure) {
    case OpenFailure::None:
        return {};
    case OpenFailure::PermissionDenied:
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
    case OpenFailure::Other:
        break;
    }
    // The full stop is added here, so systemText comes without one.
    return "Cannot open " + device + (systemText.empty() ? "." : ": " + systemText + ".");
}

std::string PortBoxToolTip(const std::string& portText, const std::string& advice,
                           const std::vector<SerialPortDescription>& ports, PortNaming naming) {
    std::string tip = "Port: " + portText;
    const std::optional<std::string> device = SerialDeviceName(portText, naming);
    // The device name is shown only where it adds something: a typed "1" gets it, a full device
    // name does not.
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
    // Added last and even when no ports were found, so the list is never empty.
    names.emplace_back(VirtualChipPortName);
    return names;
}
