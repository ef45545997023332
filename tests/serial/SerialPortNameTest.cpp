// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialPortName.h"

#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

namespace {

// Turns what is typed into the port box into the name of the device to open, one table row for
// each text. The naming rules are an argument, so the rows for Linux and for Windows both run on
// one machine. A row whose device is nullopt expects the text to name no port at all.
struct NameCase : NamedCase {
    std::string text;
    PortNaming naming;
    std::optional<std::string> device;
};

class SerialPortNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(SerialPortNameTest, NamesTheDevice) {
    // The typed text is quoted in the message because blanks matter in several rows.
    EXPECT_EQ(SerialDeviceName(GetParam().text, GetParam().naming), GetParam().device)
        << "port box \"" << GetParam().text << "\"";
}

const auto Linux = PortNaming::Linux;
const auto Windows = PortNaming::Windows;

INSTANTIATE_TEST_SUITE_P(
    PortBoxTexts, SerialPortNameTest,
    testing::Values(
        // Numbers: the N-th port, read by the number rule and rounded half to even.
        NameCase{"first port on Linux", "1", Linux, "/dev/ttyS0"},
        NameCase{"first port on Windows", "1", Windows, "COM1"},
        NameCase{"third port on Linux", "3", Linux, "/dev/ttyS2"},
        NameCase{"number before letters", "  4abc", Linux, "/dev/ttyS3"},
        NameCase{"half rounds down to even", "2.5", Linux, "/dev/ttyS1"},
        NameCase{"half rounds up to even", "3.5", Windows, "COM4"},
        NameCase{"two digit port on Windows", "12", Windows, "COM12"},
        // Device names, as given.
        NameCase{"USB adapter device", "/dev/ttyUSB0", Linux, "/dev/ttyUSB0"},
        NameCase{"pseudo terminal device", "/dev/pts/3", Linux, "/dev/pts/3"},
        NameCase{"device by id", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", Linux,
                 "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
        NameCase{"bare name with blanks", " ttyACM0 ", Linux, "/dev/ttyACM0"},
        NameCase{"bare Bluetooth name", "rfcomm1", Linux, "/dev/rfcomm1"},
        NameCase{"COM name on Windows", "COM3", Windows, "COM3"},
        NameCase{"device path on Windows", "\\\\.\\COM10", Windows, "\\\\.\\COM10"},
        // The virtual chip, in any letter case.
        NameCase{"virtual", "virtual", Linux, "virtual"},
        NameCase{"virtual with capital and blanks", " Virtual ", Windows, "virtual"},
        NameCase{"virtual in capitals", "VIRTUAL", Linux, "virtual"},
        NameCase{"longer word", "virtually", Linux, std::nullopt},
        // No port: letters, nothing, 0, negative numbers, names of the other platform.
        NameCase{"letters on Linux", "abc", Linux, std::nullopt},
        NameCase{"letters on Windows", "abc", Windows, std::nullopt},
        NameCase{"empty box", "", Linux, std::nullopt},
        NameCase{"blanks only", "   ", Windows, std::nullopt},
        NameCase{"port zero", "0", Linux, std::nullopt},
        NameCase{"rounds to zero", "0.4", Windows, std::nullopt},
        NameCase{"negative number", "-2", Linux, std::nullopt},
        NameCase{"COM name on Linux", "COM3", Linux, std::nullopt},
        NameCase{"Linux name on Windows", "ttyUSB0", Windows, std::nullopt},
        NameCase{"name climbing out of dev", "tty/../sda", Linux, std::nullopt},
        NameCase{"number too large", "1E9", Linux, std::nullopt},
        // The system would open a name only up to a NUL character: another device.
        NameCase{"NUL inside a device path", std::string("/dev/ttyS0\0/x", 13), Linux,
                 std::nullopt},
        NameCase{"NUL after a COM name", std::string("COM1\0", 5), Windows, std::nullopt}),
    CaseName<NameCase>);

} // namespace
