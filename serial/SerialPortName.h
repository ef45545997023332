// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How a platform names its serial ports.
enum class PortNaming { Windows, Linux };

[[nodiscard]] PortNaming ThisPlatformsPortNaming();

// The port box text that names the program's own virtual chip instead of a device, in any
// letter case; SerialDeviceName gives it back as it is written here.
inline constexpr std::string_view VirtualChipPortName = "virtual";

// The device that the text of the port box names. A number N (the shared number rule,
// rounded) is the N-th port: "COMN" on Windows, "/dev/ttyS" followed by N-1 on Linux. Beyond
// numbers, a device name opens that device: on Linux a path ("/dev/ttyUSB0",
// "/dev/serial/by-id/...", "/dev/pts/3") as given, or a bare "tty..." or "rfcomm..." name in
// /dev; on Windows "COM..." or a "\\.\" device path as given. "virtual" in any case is
// VirtualChipPortName. Anything else (letters, 0, a negative number, a text holding a NUL
// character) names no port.
[[nodiscard]] std::optional<std::string> SerialDeviceName(std::string_view portText,
                                                          PortNaming naming);
