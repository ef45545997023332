// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/QtSerialPort.h"
#include "serial/PseudoTerminalPair.h"
#include "tests/link/HeldOutput.h"
#include "tests/link/PseudoTerminal.h"

#include "tests/support/NamedCase.h"
#include "tests/support/OpenWithoutPermission.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A pseudo-terminal whose slave nobody but its owner may open, and not even the owner here.
class LockedPseudoTerminal {
  public:
    LockedPseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            slave_ = ptsname(master_);
            chmod(slave_.c_str(), 0);
        }
    }
    ~LockedPseudoTerminal() {
        if (master_ >= 0)
            close(master_);
    }
    [[nodiscard]] const std::string& Slave() const { return slave_; }

  private:
    int master_ = -1;
    std::string slave_;
};

TEST(QtSerialPortDeathTest, APermissionFailureNamesTheDeviceAndTheGroupToJoin) {
    // Forked as it stands, so that the child opens the very device made here.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    LockedPseudoTerminal locked;
    ASSERT_FALSE(locked.Slave().empty());
    // The group of the slave ("tty" on most systems) is the one to join.
    struct stat status {};
    ASSERT_EQ(stat(locked.Slave().c_str(), &status), 0);
    const group* owner = getgrgid(status.st_gid);
    ASSERT_NE(owner, nullptr);
    const std::string name = owner->gr_name;
    // Where the terminals belong to the group root (a container, say), joining it is never
    // the advice: only root is meant to open them.
    const std::string advice =
        name == "root"
            ? "No permission to open " + locked.Slave() + "\\. Only root may open it"
            : "No permission to open " + locked.Slave() + "\\. Its users are the group \"" + name +
                  "\": add yourself with\n  sudo usermod -aG " + name +
                  " \\$USER\nthen log out and in again\\.";
    EXPECT_EXIT(OpenWithoutPermission(locked.Slave()), testing::ExitedWithCode(0), advice);
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(QtSerialPortTest, ADeviceThatIsNoSerialPortFailsWithTheSystemsReason) {
    QtSerialPort port;
    ASSERT_TRUE(port.SetPort("/dev/null"));
    ASSERT_TRUE(port.SetSettings("9600,n,8,1"));
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.LastOpenFailure(), OpenFailure::Other);
    EXPECT_EQ(port.LastOpenFailureAdvice(),
              "Cannot open /dev/null: Inappropriate ioctl for device.");
}

TEST(QtSerialPortTest, ClosingRightAfterWritingStillDeliversTheCharacters) {
    // Qt hands its buffer to the device only from the event loop, and none runs here.
    PseudoTerminal pty;
    QtSerialPort port;
    ASSERT_TRUE(port.SetPort(pty.SlaveName()));
    ASSERT_TRUE(port.SetSettings("19200,n,8,1"));
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port.BaudRate(), 19200);
    for (const char c : std::string("\\0RX"))
        ASSERT_TRUE(port.Write(c));
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Write('x'));
    ASSERT_TRUE(pty.WaitForBytes(4));
    EXPECT_EQ(pty.Bytes(), "\\0RX");
}

// A character goes straight to the device while the system has room; what it cannot take
// waits in the port, and everything after it queues behind, so the far end gets it all in order.
TEST(QtSerialPortTest, WhatTheSystemCannotTakeNowLeavesLaterInOrder) {
    PseudoTerminal pty;
    QtSerialPort port;
    ASSERT_TRUE(port.SetPort(pty.SlaveName()));
    ASSERT_TRUE(port.SetSettings("9600,n,8,1"));
    ASSERT_TRUE(port.Open());
    ASSERT_TRUE(port.Write('a'));
    ASSERT_TRUE(port.Write('b'));
    EXPECT_EQ(port.Queued(), 0); // with no event loop run meanwhile

    ASSERT_TRUE(HoldOutput(pty.SlaveName(), true));
    for (const char c : std::string("cdef"))
        ASSERT_TRUE(port.Write(c));
    EXPECT_EQ(port.Queued(), 4);
    PseudoTerminal::RunEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(pty.Bytes(), "ab");
    EXPECT_EQ(port.Queued(), 4);

    ASSERT_TRUE(HoldOutput(pty.SlaveName(), false));
    ASSERT_TRUE(port.Write('g'));
    ASSERT_TRUE(port.Write('h'));
    ASSERT_TRUE(pty.WaitForBytes(8));
    EXPECT_EQ(pty.Bytes(), "abcdefgh");
    EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return port.Queued() == 0; }));
    EXPECT_FALSE(port.Failed());
}

struct DropCase : NamedCase {
    Handshaking handshaking;
    bool writtenFirst; // the port wrote, and its bytes reached the far end, before the drop
    bool discarded;    // the system discards what the far end has not read, and tells it
};

class QtSerialPortDrop : public testing::TestWithParam<DropCase> {
  protected:
    // Nothing here posts events when bytes arrive, so the wait looks again every millisecond.
    static bool WaitUntil(const std::function<bool()>& condition) {
        QTimer tick;
        tick.start(1);
        return PseudoTerminal::WaitUntil(condition);
    }
};

// A pseudo-terminal counts nothing queued, however much its far end has not read (a chip
// holding the line, another program's phrase before this one opened it): the drop discards
// it all the same, and the far end hears of it. Only a port without flow control that wrote
// itself leaves it alone: nothing holds that line, and the system would also destroy, uncounted,
// bytes of its own still on their way.
TEST_P(QtSerialPortDrop, DiscardsWhatTheFarEndHasNotReadWhereALineMayHoldIt) {
    const DropCase& c = GetParam();
    PseudoTerminalPair far;
    ASSERT_TRUE(far.IsOpen());
    ASSERT_TRUE(far.WatchDiscards());
    {
        // Another program's phrase waits at the far end.
        QtSerialPort other;
        ASSERT_TRUE(other.SetPort(far.SlaveName()));
        ASSERT_TRUE(other.SetSettings("9600,n,8,1"));
        ASSERT_TRUE(other.Open());
        ASSERT_TRUE(other.WriteTogether("\\WAIT"));
        ASSERT_TRUE(WaitUntil([&] { return far.Unread() == 5; }));
    }
    QtSerialPort port;
    ASSERT_TRUE(port.SetPort(far.SlaveName()));
    ASSERT_TRUE(port.SetSettings("9600,n,8,1"));
    ASSERT_TRUE(port.SetHandshaking(c.handshaking));
    ASSERT_TRUE(port.Open());
    if (c.writtenFirst) {
        ASSERT_TRUE(port.WriteTogether("ab"));
        ASSERT_TRUE(WaitUntil([&] { return far.Unread() == 7; }));
    }
    EXPECT_EQ(port.DropQueued(), 0) << "a pseudo-terminal counts nothing";
    EXPECT_EQ(far.TakeDiscard(), c.discarded);
    EXPECT_FALSE(far.TakeDiscard()) << "told once";
    // The far end reads on after the news; the system keeps what had reached it, for the
    // reader to drop.
    ASSERT_TRUE(port.WriteTogether("z"));
    std::string read;
    ASSERT_TRUE(WaitUntil([&] {
        while (const std::optional<std::uint8_t> byte = far.ReadByte())
            read += static_cast<char>(*byte);
        return read.ends_with('z');
    }));
    EXPECT_EQ(read, c.writtenFirst ? "\\WAITabz" : "\\WAITz");
    EXPECT_FALSE(far.TakeDiscard());
}

const DropCase DropCases[] = {
    {{"with flow control, after writing"}, Handshaking::RtsCts, true, true},
    {{"with flow control, before writing"}, Handshaking::RtsCts, false, true},
    {{"without flow control, before writing"}, Handshaking::None, false, true},
    {{"without flow control, after writing"}, Handshaking::None, true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, QtSerialPortDrop, testing::ValuesIn(DropCases), CaseName<DropCase>);

TEST(QtSerialPortTest, WhatArrivedIsReadOnce) {
    PseudoTerminal pty;
    QtSerialPort port;
    ASSERT_TRUE(port.SetPort(pty.SlaveName()));
    ASSERT_TRUE(port.SetSettings("9600,n,8,1"));
    ASSERT_TRUE(port.Open());
    pty.SendToProgram("ok");
    std::string read;
    ASSERT_TRUE(PseudoTerminal::WaitUntil([&] {
        read += port.ReadAll();
        return read.size() >= 2;
    }));
    EXPECT_EQ(read, "ok");
    EXPECT_EQ(port.ReadAll(), "");
}

TEST(QtSerialPortTest, AdviceForEachFailure) {
    EXPECT_EQ(OpenFailureAdvice(OpenFailure::None, "/dev/ttyUSB0", "", ""), "");
    EXPECT_EQ(OpenFailureAdvice(OpenFailure::PermissionDenied, "/dev/ttyUSB0", "", ""),
              "No permission to open /dev/ttyUSB0. Its users are the group \"dialout\": add "
              "yourself with\n  sudo usermod -aG dialout $USER\nthen log out and in again.");
    EXPECT_EQ(OpenFailureAdvice(OpenFailure::Busy, "/dev/ttyUSB0", "", ""),
              "/dev/ttyUSB0 is in use by another program. Close that program (or its terminal "
              "session) and send again.");
    EXPECT_EQ(OpenFailureAdvice(OpenFailure::Other, "/dev/ttyS0", "", "Input/output error"),
              "Cannot open /dev/ttyS0: Input/output error.");
}

TEST(QtSerialPortTest, TheTooltipListsPortsWithWhatTheyAre) {
    const std::vector<SerialPortDescription> ports = {
        {"/dev/ttyS0", "", "", -1, -1},
        {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", 0x0403, 0x6001},
    };
    EXPECT_EQ(PortBoxToolTip("/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "", ports,
                             PortNaming::Linux),
              "Port: /dev/serial/by-id/usb-FTDI_FT232R-if00-port0\n"
              "Serial port: a port number (1 is /dev/ttyS0) or a device name such as "
              "/dev/ttyUSB0.\nvirtual: Tellomat's own virtual chip, with its monitor (Ctrl+M).\n"
              "Serial ports on this machine:\n  /dev/ttyS0\n  /dev/ttyUSB0 "
              "(FT232R USB UART, FTDI, USB 0403:6001)");
    EXPECT_EQ(PortBoxToolTip("7", "COM7 is in use by another program.", {}, PortNaming::Windows),
              "Port: 7 (COM7)\nCOM7 is in use by another program.\n\nSerial port: a port number (1 "
              "is COM1) or "
              "a device name such as COM3.\nvirtual: Tellomat's own virtual chip, with its monitor "
              "(Ctrl+M).\nNo serial ports found on this machine.");
}

TEST(QtSerialPortTest, TheTooltipsFirstLineIsThePortBoxsWholeText) {
    struct Case {
        const char* text;
        const char* firstLine;
    };
    for (const Case& c :
         {Case{"1", "Port: 1 (/dev/ttyS0)"}, Case{"ttyUSB1", "Port: ttyUSB1 (/dev/ttyUSB1)"},
          Case{"/dev/pts/12", "Port: /dev/pts/12"}, Case{"virtual", "Port: virtual"},
          Case{"abc", "Port: abc"}, Case{"", "Port: "}}) {
        const std::string tip = PortBoxToolTip(c.text, "", {}, PortNaming::Linux);
        EXPECT_EQ(tip.substr(0, tip.find('\n')), c.firstLine) << c.text;
    }
}

TEST(QtSerialPortTest, ThePortBoxCompletesTheMachinesPortsAndTheVirtualChip) {
    EXPECT_EQ(PortBoxCompletions({{"/dev/ttyS0", "", "", -1, -1},
                                  {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", 0x0403, 0x6001}}),
              (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0", "virtual"}));
    EXPECT_EQ(PortBoxCompletions({}), (std::vector<std::string>{"virtual"}));
}

} // namespace
