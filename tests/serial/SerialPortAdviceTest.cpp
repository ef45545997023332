// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialPortAdvice.h"
#include "serial/QtSerialPort.h"

#include "tests/support/CaseName.h"

#include "tests/support/OpenWithoutPermission.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks the advice a user reads when a serial port will not open. A table hands made-up devices
// and groups straight to OpenFailureAdvice and compares the whole text. Two further tests start
// from a real failed open: one of a name the system refuses, one of a terminal that belongs to
// root alone, tried without permission in a child process.
struct AdviceCase {
    const char* what;
    OpenFailure failure;
    std::string device;
    const char* group;
    std::string advice;
};

// The limits are those of Linux, NAME_MAX and PATH_MAX less the closing NUL. This string must stay
// above the table, whose rows copy it while the file's globals are built in order.
const std::string TooLongAdvice =
    "The port name is too long for the system (at most 255 characters between slashes and "
    "4095 in all): type a port number or a shorter device name.";

// A too long name outranks the reported failure: Busy, Other and PermissionDenied all give the
// same advice. The limit itself still passes, so 255 characters after "/dev/" keep the Busy text
// and 256 do not.
const AdviceCase AdviceCases[] = {
    {"a device of the group root is for root alone", OpenFailure::PermissionDenied, "/dev/ttyS4",
     "root",
     "No permission to open /dev/ttyS4. Only root may open it: ask for it to be given to the "
     "group \"dialout\" (a udev rule), or start Tellomat as root."},
    {"another group is the one to join", OpenFailure::PermissionDenied, "/dev/ttyUSB0", "uucp",
     "No permission to open /dev/ttyUSB0. Its users are the group \"uucp\": add yourself "
     "with\n  sudo usermod -aG uucp $USER\nthen log out and in again."},
    {"a name part longer than a file name may be", OpenFailure::Busy,
     "/dev/" + std::string(NAME_MAX + 1, 'x'), "", TooLongAdvice},
    {"a path longer than a path may be", OpenFailure::Other,
     "/dev/" + std::string(PATH_MAX, 'x').replace(100, 1, "/").replace(300, 1, "/"), "",
     TooLongAdvice},
    {"a permission failure of a too long name", OpenFailure::PermissionDenied,
     "/dev/" + std::string(NAME_MAX + 1, 'x'), "root", TooLongAdvice},
    {"a name part as long as a file name may be is no such case", OpenFailure::Busy,
     "/dev/" + std::string(NAME_MAX, 'x'), "",
     "/dev/" + std::string(NAME_MAX, 'x') +
         " is in use by another program. Close that program (or its terminal session) and "
         "send again."},
};

class OpenFailureAdviceTest : public testing::TestWithParam<AdviceCase> {};

TEST_P(OpenFailureAdviceTest, SaysWhatTheUserCanDo) {
    const AdviceCase& c = GetParam();
    const std::string advice = OpenFailureAdvice(c.failure, c.device, c.group, "");
    EXPECT_EQ(advice, c.advice);
    // Asked of every row apart from its expected text, so a row that itself expected this advice
    // would fail too.
    EXPECT_EQ(advice.find("usermod -aG root"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, OpenFailureAdviceTest, testing::ValuesIn(AdviceCases),
                         CaseName<AdviceCase>);

TEST(SerialPortAdvice, ARealOpenOfATooLongNameSaysSo) {
    QtSerialPort port;
    ASSERT_TRUE(port.SetPort("/dev/" + std::string(NAME_MAX + 20, 'x')));
    ASSERT_TRUE(port.SetSettings("9600,n,8,1"));
    // SetPort takes the name of 275 characters; the refusal comes only from opening it.
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(port.LastOpenFailureAdvice(), TooLongAdvice);
}

TEST(SerialPortAdviceDeathTest, ADeviceOnlyRootMayOpenNeverAdvisesJoiningTheGroupRoot) {
    // A terminal device given to root alone, mode 600, as a legacy port often is. Making it
    // so takes root, which the test suite runs as in CI.
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a device to root takes root";
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string device = ptsname(master);
    // This must follow grantpt, which sets the owner, group and mode of the slave itself.
    ASSERT_EQ(chown(device.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(device.c_str(), 0600), 0);
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The "fast" style forks here. The "threadsafe" one would run the test anew in the child, on
    // another terminal whose name the pattern lacks.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(OpenWithoutPermission(device), testing::ExitedWithCode(0),
                "^No permission to open " + device + "\\. Only root may open it");
    GTEST_FLAG_SET(death_test_style, style);
    // The slave exists only while the master is open, so this comes last.
    close(master);
}

} // namespace
