// SPDX-License-Identifier: GPL-3.0-or-later
// The port box's text to a device: any text names a device or none; a device named on Linux
// is a path in the file system or the program's virtual chip, and no name holds a NUL.
#include "fuzz/FuzzSupport.h"
#include "serial/SerialPortName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = InputBytes(data, size);
    if (const std::optional<std::string> linux = SerialDeviceName(text, PortNaming::Linux))
        FUZZ_CHECK((linux->starts_with('/') || *linux == VirtualChipPortName) &&
                   linux->find('\0') == std::string::npos);
    if (const std::optional<std::string> windows = SerialDeviceName(text, PortNaming::Windows))
        FUZZ_CHECK(!windows->empty() && windows->find('\0') == std::string::npos);
    return 0;
}
