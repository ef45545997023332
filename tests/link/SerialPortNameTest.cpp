/*
 * Checks, row by row, which device SerialDeviceName makes of a port box text, or that it finds
 * none. The naming scheme is an argument, so the Linux and Windows rows both run on either system.
 * A new rule needs only another NameCase row.
 */
#include "platform/SerialPortName.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    std::string text;
    PortNaming naming;
    // An empty optional means that the text names no port.
    std::optional<std::string> device;
};

class SerialPortNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(SerialPortNameTest, NamesTheDevice) {
    EXPECT_EQ(SerialDeviceName(GetParam().text, GetParam().naming), GetParam().device)
        << "port box \"" << GetParam().text << "\"";
}

const auto Linux = PortNaming::Linux;
const auto Windows = PortNaming::Windows;

// Linux counts its ports from 0 and Windows from 1. Half to even turns 2.5 into 2, which is
// /dev/ttyS1, and 3.5 into 4, which is COM4; 0.4 becomes 0 and so names no port.
INSTANTIATE_TEST_SUITE_P(
    PortBoxTexts, SerialPortNameTest,
    testing::Values(
        // Numbers: the N-th port, read by the number rule and rounded half to even.
        NameCase{"1", Linux, "/dev/ttyS0"}, NameCase{"1", Windows, "COM1"},
        NameCase{"3", Linux, "/dev/ttyS2"}, NameCase{"  4abc", Linux, "/dev/ttyS3"},
        NameCase{"2.5", Linux, "/dev/ttyS1"}, NameCase{"3.5", Windows, "COM4"},
        NameCase{"12", Windows, "COM12"},
        // Device names, as given.
        NameCase{"/dev/ttyUSB0", Linux, "/dev/ttyUSB0"},
        NameCase{"/dev/pts/3", Linux, "/dev/pts/3"},
        NameCase{"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", Linux,
                 "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
        NameCase{" ttyACM0 ", Linux, "/dev/ttyACM0"}, NameCase{"rfcomm1", Linux, "/dev/rfcomm1"},
        NameCase{"COM3", Windows, "COM3"}, NameCase{"\\\\.\\COM10", Windows, "\\\\.\\COM10"},
        // No port: letters, nothing, 0, negative numbers, names of the other platform.
        NameCase{"abc", Linux, std::nullopt}, NameCase{"abc", Windows, std::nullopt},
        NameCase{"", Linux, std::nullopt}, NameCase{"   ", Windows, std::nullopt},
        NameCase{"0", Linux, std::nullopt}, NameCase{"0.4", Windows, std::nullopt},
        NameCase{"-2", Linux, std::nullopt}, NameCase{"COM3", Linux, std::nullopt},
        NameCase{"ttyUSB0", Windows, std::nullopt}, NameCase{"tty/../sda", Linux, std::nullopt},
        NameCase{"1E9", Linux, std::nullopt}));

} // namespace
