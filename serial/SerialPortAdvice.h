// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/SerialPort.h"
#include "serial/SerialPortName.h"

#include <string>
#include <vector>

// One serial port of the machine, as the operating system describes it.
struct SerialPortDescription {
    std::string Device;       // what to type into the port box, e.g. "/dev/ttyUSB0"
    std::string Description;  // e.g. "FT232R USB UART"
    std::string Manufacturer; // e.g. "FTDI"
    int VendorId = -1;        // USB ids, -1 when the port is not a USB device
    int ProductId = -1;
    bool operator==(const SerialPortDescription&) const = default;
};

// What the user can do about a failed open, with the device name: the group to join for a
// permission failure, the other program for a busy device. Empty for no failure.
[[nodiscard]] std::string OpenFailureAdvice(OpenFailure failure, const std::string& device,
                                            const std::string& deviceGroup,
                                            const std::string& systemText);

// The port box's tooltip: first the box's whole text (the narrow box shows only part of a
// long device path) with the device a number or bare name stands for, then the advice of the
// last failed open (if any), how the box is read, the virtual chip, and the ports the
// machine has now.
[[nodiscard]] std::string PortBoxToolTip(const std::string& portText, const std::string& advice,
                                         const std::vector<SerialPortDescription>& ports,
                                         PortNaming naming);

// What the port box offers to complete as the user types: the machine's ports, then the
// virtual chip.
[[nodiscard]] std::vector<std::string>
PortBoxCompletions(const std::vector<SerialPortDescription>& ports);
